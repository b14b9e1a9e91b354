#pragma once

#include "framework/picture.h"

#include <QString>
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
// texts that share it). The entry limit counts both kinds; when a new entry
// meets a full cache the least recently used entries make room.
class VXGLTextureCache {
public:
    static constexpr int32_t kDefaultLimit = 128;

    static VXGLTextureCache& shared();

    std::shared_ptr<VXGLPicture> findPicture(const Picture* picture);
    void storePicture(const PicturePtr& picture, std::shared_ptr<VXGLPicture> texture);
    void removePicture(const Picture* picture);

    std::shared_ptr<VXGLStringTexture> findString(const QString& key, const QString& text);
    void storeString(const QString& key, const QString& text, std::shared_ptr<VXGLStringTexture> texture);

    // Whether a new entry can be added once room is made (a limit of 0
    // admits none; a negative one means no limit).
    bool admits() const { return limit_ != 0; }
    void clear();
    int32_t count() const { return int32_t(entries_.size()); }
    int32_t limit() const { return limit_; }
    // Stores the limit; a cache holding more entries is emptied.
    void setLimit(int32_t limit);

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
    };
    using Entries = std::list<Entry>;

    Entries::iterator find(const Key& key);
    void makeRoom();
    void insert(Entry entry);

    Entries entries_; // most recently used first
    std::map<Key, Entries::iterator> index_;
    int32_t limit_ = kDefaultLimit;
};
