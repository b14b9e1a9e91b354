#pragma once

#include "framework/graphics/picture.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class VXGLPicture;
class VXGLStringTexture;

// The program-wide cache of textures: framework pictures keyed by the
// picture object, string textures keyed by a text key (each key holding the
// texts that share it). The entry limit counts both kinds, and the byte
// budget what their textures hold; when a new texture meets a full cache the
// least recently used entries make room. A texture larger than the whole
// budget is not kept. The cache is emptied when the application is about to
// quit, never by a static destructor.
class VXGLTextureCache {
public:
    static constexpr int32_t kDefaultLimit = 128;
    // A texture of 4096 by 4096 texels with an alpha, and its texels.
    static constexpr qint64 kDefaultByteBudget = 128LL << 20;

    static VXGLTextureCache& shared();

    std::shared_ptr<VXGLPicture> findPicture(const Picture* picture);
    void storePicture(const PicturePtr& picture, std::shared_ptr<VXGLPicture> texture);
    void removePicture(const Picture* picture);

    std::shared_ptr<VXGLStringTexture> findString(const QString& key, const QString& text);
    void storeString(const QString& key, const QString& text, std::shared_ptr<VXGLStringTexture> texture);

    // Whether a new entry can be added once room is made (a limit of 0
    // admits none; a negative one means no limit).
    bool admits() const { return limit_ != 0; }
    // Whether a texture of that many bytes can be kept once room is made.
    bool admits(qint64 bytes) const { return admits() && bytes <= byteBudget_; }
    // Makes room for a new entry of that many bytes before its texture is made.
    void makeRoomFor(qint64 bytes) { makeRoom(bytes, 0, true); }
    void clear();
    int32_t count() const { return int32_t(entries_.size()); }
    int32_t limit() const { return limit_; }
    // Stores the limit; a cache holding more entries is emptied.
    void setLimit(int32_t limit);
    qint64 bytes() const { return bytes_; }
    qint64 byteBudget() const { return byteBudget_; }
    // Stores the budget; the least recently used entries go until the rest fit.
    void setByteBudget(qint64 budget);

private:
    struct Key {
        const Picture* picture = nullptr;
        QString text;
        bool operator<(const Key& other) const
        {
            return picture != other.picture ? picture < other.picture : text < other.text;
        }
    };
    struct Entry {
        Key key;
        PicturePtr picture;
        std::shared_ptr<VXGLPicture> texture;
        std::vector<std::pair<QString, std::shared_ptr<VXGLStringTexture>>> strings;
        qint64 bytes = 0;
    };
    using Entries = std::list<Entry>;

    VXGLTextureCache() = default;
    Entries::iterator find(const Key& key);
    // Drops the least recently used entries, never the first `kept`, until
    // the count is below the limit (for a new entry) and `bytes` more fit.
    void makeRoom(qint64 bytes, size_t kept, bool newEntry);
    void insert(Entry entry);
    void erase(Entries::iterator entry);

    Entries entries_; // most recently used first
    std::map<Key, Entries::iterator> index_;
    int32_t limit_ = kDefaultLimit;
    qint64 byteBudget_ = kDefaultByteBudget;
    qint64 bytes_ = 0;
};
