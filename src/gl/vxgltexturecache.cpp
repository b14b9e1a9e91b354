#include "gl/vxgltexturecache.h"

#include "gl/vxglpicture.h"
#include "gl/vxglstringtexture.h"

VXGLTextureCache& VXGLTextureCache::shared()
{
    static VXGLTextureCache cache;
    return cache;
}

VXGLTextureCache::Entries::iterator VXGLTextureCache::find(const Key& key)
{
    const auto found = index_.find(key);
    if (found == index_.end())
        return entries_.end();
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second;
}

void VXGLTextureCache::makeRoom()
{
    if (limit_ < 0)
        return;
    while (!entries_.empty() && int32_t(entries_.size()) >= limit_) {
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

void VXGLTextureCache::insert(Entry entry)
{
    makeRoom();
    const Key key = entry.key;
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
    removePicture(picture.get());
    Entry entry;
    entry.key = Key{picture.get(), {}};
    entry.picture = picture;
    entry.texture = std::move(texture);
    insert(std::move(entry));
}

void VXGLTextureCache::removePicture(const Picture* picture)
{
    const auto found = index_.find(Key{picture, {}});
    if (found == index_.end())
        return;
    entries_.erase(found->second);
    index_.erase(found);
}

std::shared_ptr<VXGLStringTexture> VXGLTextureCache::findString(const QString& key, const QString& text)
{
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
    const auto found = find(Key{nullptr, key});
    if (found != entries_.end()) {
        found->strings.emplace_back(text, std::move(texture));
        return;
    }
    Entry entry;
    entry.key = Key{nullptr, key};
    entry.strings.emplace_back(text, std::move(texture));
    insert(std::move(entry));
}

void VXGLTextureCache::clear()
{
    index_.clear();
    entries_.clear();
}

void VXGLTextureCache::setLimit(int32_t limit)
{
    limit_ = limit;
    if (limit >= 0 && count() > limit)
        clear();
}
