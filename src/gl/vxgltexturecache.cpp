/*
 * Keeps picture and string textures in one list ordered by last use, with a map from key to list
 * position for lookup. Lookups move the entry they find to the front, and makeRoom() takes entries
 * from the back. The running byte total has to match the entries, so additions and removals adjust
 * list, map and total together.
 */
#include "gl/vxgltexturecache.h"

#include "gl/vxglpicture.h"
#include "gl/vxglstringtexture.h"

#include <QCoreApplication>

VXGLTextureCache& VXGLTextureCache::shared()
{
    // Never destroyed: its textures and fonts must not outlive the
    // application, so it empties itself while the application still runs.
    static VXGLTextureCache* cache = [] {
        auto* made = new VXGLTextureCache;
        // The hook is set once, at first use, and only if the application object exists by then.
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, [made] { made->clear(); });
        return made;
    }();
    return *cache;
}

VXGLTextureCache::Entries::iterator VXGLTextureCache::find(const Key& key)
{
    const auto found = index_.find(key);
    if (found == index_.end())
        return entries_.end();
    // Splicing moves the node without copying it, so the iterators held in index_ stay valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second;
}

void VXGLTextureCache::erase(Entries::iterator entry)
{
    bytes_ -= entry->bytes;
    // The key belongs to the list node, so the map entry has to go before the node does.
    index_.erase(entry->key);
    entries_.erase(entry);
}

void VXGLTextureCache::makeRoom(qint64 bytes, size_t kept, bool newEntry)
{
    const auto full = [&] {
        // A new entry needs the count below the limit: at 128 of 128 one entry goes, so that the
        // newcomer makes 128 again. A negative limit leaves only the byte budget to check.
        return (newEntry && limit_ >= 0 && int32_t(entries_.size()) >= limit_) || bytes_ + bytes > byteBudget_;
    };
    while (entries_.size() > kept && full())
        erase(std::prev(entries_.end()));
}

void VXGLTextureCache::insert(Entry entry)
{
    if (entry.bytes > byteBudget_)
        return;
    makeRoom(entry.bytes, 0, true);
    // Copied before the entry is moved into the list, because the map still needs it.
    const Key key = entry.key;
    bytes_ += entry.bytes;
    entries_.push_front(std::move(entry));
    index_[key] = entries_.begin();
}

std::shared_ptr<VXGLPicture> VXGLTextureCache::findPicture(const Picture* picture)
{
    const auto found = find(Key{picture, {}});
    return found == entries_.end() ? nullptr : found->texture;
}

void VXGLTextureCache::storePicture(const PicturePtr& picture, std::shared_ptr<VXGLPicture> texture)
{
    // An older texture of the same picture goes first, so its bytes are not counted twice.
    removePicture(picture.get());
    Entry entry;
    entry.key = Key{picture.get(), {}};
    // Holding the picture keeps its address from being reused by another picture while that
    // address serves as the key.
    entry.picture = picture;
    entry.bytes = texture ? texture->bytes() : 0;
    entry.texture = std::move(texture);
    insert(std::move(entry));
}

void VXGLTextureCache::removePicture(const Picture* picture)
{
    const auto found = index_.find(Key{picture, {}});
    if (found != index_.end())
        erase(found->second);
}

std::shared_ptr<VXGLStringTexture> VXGLTextureCache::findString(const QString& key, const QString& text)
{
    // A known key counts as used even when this text is not among its strings.
    const auto found = find(Key{nullptr, key});
    if (found == entries_.end())
        return nullptr;
    for (const auto& [cachedText, texture] : found->strings) {
        if (cachedText == text)
            return texture;
    }
    return nullptr;
}

void VXGLTextureCache::storeString(const QString& key, const QString& text,
                                   std::shared_ptr<VXGLStringTexture> texture)
{
    // Rendered now, so that what it holds is known.
    const qint64 bytes = texture->Texture()->bytes();
    // This also moves the entry to the front, where the kept count of 1 below protects it from
    // being dropped to make room for its own new text.
    const auto found = find(Key{nullptr, key});
    if (found != entries_.end()) {
        if (found->bytes + bytes > byteBudget_)
            return;
        makeRoom(bytes, 1, false);
        found->strings.emplace_back(text, std::move(texture));
        found->bytes += bytes;
        bytes_ += bytes;
        return;
    }
    Entry entry;
    entry.key = Key{nullptr, key};
    entry.strings.emplace_back(text, std::move(texture));
    entry.bytes = bytes;
    insert(std::move(entry));
}

void VXGLTextureCache::clear()
{
    index_.clear();
    entries_.clear();
    bytes_ = 0;
}

void VXGLTextureCache::setLimit(int32_t limit)
{
    limit_ = limit;
    // A cache over the new limit is emptied, not trimmed: with 100 entries, a limit of 99 drops
    // all of them.
    if (limit >= 0 && count() > limit)
        clear();
}

void VXGLTextureCache::setByteBudget(qint64 budget)
{
    byteBudget_ = budget;
    // Nothing is being added, so only the bytes are checked and the entry limit is left aside.
    makeRoom(0, 0, false);
}
