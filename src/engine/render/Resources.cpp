/*
 * Finds game files under an ordered list of root folders and turns them into cached sprites and
 * sound clips. A path is normalised, looked up in its cache, then located through a root's
 * manifest or on disk, with earlier roots winning. PNG sprites start with just their size and
 * callbacks that read the file again when pixels are wanted. The caches and roots in the shared
 * State take no lock, so loading belongs on one thread; the log-once check has a mutex because
 * picture callbacks may run on others.
 */
#include "engine/render/Resources.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/PngRows.h"

namespace fs = std::filesystem;

namespace {
const char* const kManifest = "manifest.txt";
const char* const kImageExts[] = {".png"};
// Tried in this order within a root, so x.wav hides an x.ogg beside it when the caller names no
// extension.
const char* const kSoundExts[] = {".wav", ".ogg"};

struct Root {
    std::string dir;  // "" = relative paths (the Android package)
    bool hasManifest = false;
    std::set<std::string> manifest;  // relative file paths
};

// Roots are built lazily by Roots() and rebuilt once rootsReady is cleared. custom chooses between
// rootDirs and the default folders.
struct State {
    bool custom = false;
    std::vector<std::string> rootDirs;
    std::vector<Root> roots;
    bool rootsReady = false;
    // Keyed by normalised path without ".png". A null entry records a failed load, so it is not
    // tried again until ClearCache.
    std::unordered_map<std::string, SpritePtr> sprites;
    std::unordered_map<std::string, std::vector<SpritePtr>> folders;
    std::unordered_map<std::string, AudioClipPtr> clips;
    std::unordered_set<std::string> reported;  // missing paths already logged
};

State& S() {
    static State s;
    return s;
}

// Gives one spelling per file for cache keys and manifest lookups: "\UI\cat\" becomes "UI/cat".
// Leading slashes must go, because joining a folder with an absolute path would discard the
// folder.
std::string Normalise(std::string p) {
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(0, 1);
    while (!p.empty() && p.back() == '/') p.pop_back();
    return p;
}

std::vector<std::string> DefaultRootDirs() {
    std::vector<std::string> dirs;
#ifdef __ANDROID__
    dirs.push_back("");
#else
#ifdef WHISKBOT_SOURCE_ASSETS
    dirs.push_back(WHISKBOT_SOURCE_ASSETS);
#endif
    if (char* base = SDL_GetBasePath()) {
        dirs.push_back((fs::path(base) / "assets").string());
        SDL_free(base);
    }
#ifdef WHISKBOT_BUILD_ASSETS
    dirs.push_back(WHISKBOT_BUILD_ASSETS);
#endif
#endif
    // The same folder reached twice (binary inside the build tree) is one root.
    std::vector<std::string> unique;
    // The first occurrence is kept, so the order above stays the search priority. "" skips
    // canonicalising because it marks the package root.
    for (auto& d : dirs) {
        std::error_code ec;
        std::string key = d.empty() ? d : fs::weakly_canonical(d, ec).string();
        if (std::find(unique.begin(), unique.end(), key) == unique.end()) unique.push_back(key);
    }
    return unique;
}

std::string Join(const std::string& dir, const std::string& rel) {
    return dir.empty() ? rel : (fs::path(dir) / rel).string();
}

std::optional<std::string> ReadWhole(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out;
    Sint64 size = SDL_RWsize(rw);
    // A stream that cannot tell its size reports a negative one and is read in chunks instead. An
    // empty file also goes that way and yields an empty string, not nullopt.
    if (size > 0) {
        out.resize(size_t(size));
        size_t got = SDL_RWread(rw, out.data(), 1, out.size());
        // A short read shortens the string to what arrived rather than leaving zero bytes at its
        // end.
        out.resize(got);
    } else {
        char buf[4096];
        size_t n;
        while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) out.append(buf, n);
    }
    SDL_RWclose(rw);
    return out;
}

// The first bytes of a file (a picture's header), or nothing.
std::optional<std::string> ReadHead(const std::string& file, size_t max) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out(max, '\0');
    size_t got = SDL_RWread(rw, out.data(), 1, out.size());
    // A file smaller than max gives just its own bytes.
    out.resize(got);
    SDL_RWclose(rw);
    return out;
}

// True the first time key is seen; decoders on several threads ask it.
bool FirstReport(const std::string& key) {
    static std::mutex reporting;
    std::lock_guard<std::mutex> lock(reporting);
    return S().reported.insert(key).second;
}

std::vector<Root>& Roots() {
    State& s = S();
    // Manifests are read once per build of the list; SetRoots and ClearCache force the next call
    // to read them again.
    if (s.rootsReady) return s.roots;
    s.roots.clear();
    for (const std::string& dir : s.custom ? s.rootDirs : DefaultRootDirs()) {
        Root r;
        r.dir = dir;
        if (auto text = ReadWhole(Join(dir, kManifest))) {
            r.hasManifest = true;
            std::istringstream in(*text);
            std::string line;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // Blank lines and lines starting with # are skipped; the carriage return is
                // removed first so that CRLF manifests match too.
                if (!line.empty() && line[0] != '#') r.manifest.insert(Normalise(line));
            }
        } else if (dir.empty() || !fs::is_directory(dir)) {
            // Without a manifest a root is useful only as a real folder that can be searched, so
            // the package root and absent folders are left out.
            continue;
        }
        s.roots.push_back(std::move(r));
    }
    s.rootsReady = true;
    return s.roots;
}

bool RootHas(const Root& r, const std::string& rel) {
    // A manifest entry counts without touching the disk. For the package root it is the only
    // evidence there is.
    if (r.manifest.count(rel)) return true;
    // Files on disk count too: an override added since the manifest was written.
    if (r.dir.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(r.dir) / rel, ec);
}

// The root file for rel, trying each extension when rel has none of them.
std::optional<std::string> Locate(const std::string& rel, const char* const* exts, size_t nExts,
                                  std::string* foundRel = nullptr) {
    std::vector<std::string> candidates;
    std::string ext = fs::path(rel).extension().string();
    bool hasKnownExt = false;
    for (size_t i = 0; i < nExts; ++i) hasKnownExt |= ext == exts[i];
    if (hasKnownExt)
        candidates.push_back(rel);
    else
        for (size_t i = 0; i < nExts; ++i) candidates.push_back(rel + exts[i]);
    // Roots are the outer loop, so an earlier root wins even with a later extension: its x.ogg is
    // chosen over a x.wav in the next root.
    for (const Root& r : Roots())
        for (const std::string& c : candidates)
            if (RootHas(r, c)) {
                if (foundRel) *foundRel = c;
                return Join(r.dir, c);
            }
    return std::nullopt;
}

void ReportMissing(const std::string& what, const std::string& path) {
    if (FirstReport(what + ":" + path)) Log::Error("resources: no " + what + " \"" + path + "\"");
}

// Orders names with digit runs compared as numbers: "cat2" comes before "cat10". Runs are compared
// as text, so their length cannot overflow an integer.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit((unsigned char)a[i]) && std::isdigit((unsigned char)b[j])) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit((unsigned char)a[ie])) ++ie;
            while (je < b.size() && std::isdigit((unsigned char)b[je])) ++je;
            std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // With leading zeros gone, the longer run is the larger number, and equal lengths
            // compare digit by digit. "007" becomes "7"; "000" becomes empty, which sorts below
            // every other number. Names such as "a01" and "a1" count as equal.
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

Uint32 SdlFormat(PixelLayout layout) {
    // RGBA32 names a byte order in memory and ARGB8888 a native 32-bit word, matching the two
    // meanings of PixelLayout on either endianness.
    return layout == PixelLayout::RGBA ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888;
}

// Copies a surface's rows of w x h pixels in format into dst.
void CopyRows(const SDL_Surface* from, int w, int h, uint8_t* dst, int pitch) {
    // Goes row by row because either side may pad its rows, so the two pitches can differ.
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + size_t(y) * size_t(pitch), static_cast<const uint8_t*>(from->pixels) + size_t(y) * from->pitch,
                    size_t(w) * 4);
}

// Decodes image bytes into dst (w x h pixels in layout); logs (once per
// file) and returns false when they do not decode to that size.
bool DecodeInto(const std::string& bytes, const std::string& rel, int w, int h, PixelLayout layout, uint8_t* dst,
                int pitch) {
    // The stream reads from bytes without copying them, so bytes must stay alive until the load
    // returns. The 1 passed to IMG_Load_RW makes it close the stream, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    // dst was sized by the caller for w x h, so a picture of another size must be refused before
    // anything is written.
    bool ok = loaded && loaded->w == w && loaded->h == h;
    if (ok) {
        Uint32 to = SdlFormat(layout);
        if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded)) {
            // Straight from the decoder's rows to the destination, one pass.
            SDL_LockSurface(loaded);
            ok = SDL_ConvertPixels(w, h, loaded->format->format, loaded->pixels, loaded->pitch, to, dst, pitch) == 0;
            SDL_UnlockSurface(loaded);
        } else {
            // Palettes and colour keys need the surface converter.
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(loaded, to, 0);
            ok = conv != nullptr;
            if (conv) {
                SDL_LockSurface(conv);
                CopyRows(conv, w, h, dst, pitch);
                SDL_UnlockSurface(conv);
                SDL_FreeSurface(conv);
            }
        }
    }
    if (loaded) SDL_FreeSurface(loaded);
    if (!ok) {
        // Renderers may decode several pictures at once.
        if (FirstReport("decode:" + rel)) Log::Error("resources: cannot decode \"" + rel + "\": " + IMG_GetError());
    }
    return ok;
}

// Builds the sprite for a located file. With a readable PNG header it installs callbacks and
// decodes nothing; any other content is decoded at once. Returns nullptr when the file cannot be
// read or that immediate decode fails.
SpritePtr Decode(const std::string& file, const std::string& rel) {
    // A PNG's header is enough until its pixels are needed: start-up reads
    // and decodes only what it shows, and nothing of a picture stays in
    // memory but its texture (the file is read again to decode it again).
    std::optional<std::string> bytes = ReadHead(file, 4096);
    if (!bytes) {
        Log::Error("resources: cannot read \"" + rel + "\"");
        return nullptr;
    }
    // Decoders may then run on several threads: set up once, here.
    static bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)pngReady;
    auto image = std::make_shared<Image>();
    image->name = rel;
    if (ReadPngHeader(*bytes, image->width, image->height, image->opaque)) {
        // Captures the path by value because the callback outlives this call. The image comes in
        // as an argument: capturing its shared_ptr would make the image own itself and never be
        // freed.
        image->decodeRows = [file, rel](const Image& img, PixelLayout layout, const RowSink& sink) {
            std::optional<std::string> whole = ReadWhole(file);
            if (!whole) {
                if (FirstReport("read:" + rel)) Log::Error("resources: cannot read \"" + rel + "\"");
                return false;
            }
            std::string why;
            switch (DecodePngRows(*whole, img.width, img.height, layout, sink, why)) {
                case PngRowsResult::Ok: return true;
                case PngRowsResult::Failed:
                    if (FirstReport("decode:" + rel)) Log::Error("resources: cannot decode \"" + rel + "\": " + why);
                    return false;
                // No row has been delivered in this case, so the whole decode below can start
                // again from row 0.
                case PngRowsResult::Unsupported: break;
            }
            // Interlaced: decoded whole, then handed over row by row.
            size_t rowBytes = size_t(img.width) * 4;
            std::vector<uint8_t> px(rowBytes * size_t(img.height));
            if (!DecodeInto(*whole, rel, img.width, img.height, layout, px.data(), int(rowBytes))) return false;
            for (int y = 0; y < img.height; ++y) sink(y, px.data() + rowBytes * size_t(y));
            return true;
        };
        // Runs decodeRows and places each row at its pitch offset, so both callbacks share one
        // decoding path. After a false result dst may hold some rows already.
        image->decode = [](const Image& img, PixelLayout layout, uint8_t* dst, int pitch) {
            size_t rowBytes = size_t(img.width) * 4;
            return img.decodeRows(img, layout, [&](int y, const uint8_t* row) {
                std::memcpy(dst + size_t(y) * size_t(pitch), row, rowBytes);
            });
        };
    } else {
        // The header was not recognised, so the full file goes to SDL_image. This image gets no
        // decode callback, and DropPixels therefore leaves its pixels in place.
        bytes = ReadWhole(file);
        if (!bytes) {
            Log::Error("resources: cannot read \"" + rel + "\"");
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (!rgba) {
            Log::Error("resources: cannot decode \"" + rel + "\": " + IMG_GetError());
            return nullptr;
        }
        image->width = rgba->w;
        image->height = rgba->h;
        image->rgba.resize(size_t(image->width) * image->height * 4);
        SDL_LockSurface(rgba);
        CopyRows(rgba, image->width, image->height, image->rgba.data(), image->width * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    auto sprite = std::make_shared<Sprite>();
    // The sprite's rectangle stays at its default w = 0, which means the whole image.
    sprite->image = image;
    sprite->name = fs::path(rel).stem().string();
    return sprite;
}
}  // namespace

namespace Resources {
std::optional<std::string> ReadFile(const std::string& path) {
    std::string rel = Normalise(path);
    // The leading :: picks the internal list of Root; plain Roots here would mean the public
    // function returning folder names. The first root that has the file decides, and a failed read
    // there does not fall through to the next.
    for (const Root& r : ::Roots())
        if (RootHas(r, rel)) return ReadWhole(Join(r.dir, rel));
    return std::nullopt;
}

bool Exists(const std::string& path) {
    std::string rel = Normalise(path);
    for (const Root& r : ::Roots())
        if (RootHas(r, rel)) return true;
    return false;
}

// Lists the files directly inside folder, not in subfolders, as sorted paths relative to the
// roots. The set merges roots, so a file present in two of them appears once.
std::vector<std::string> ListFolder(const std::string& folder) {
    std::string dir = Normalise(folder);
    std::string prefix = dir.empty() ? "" : dir + "/";
    std::set<std::string> files;
    for (const Root& r : ::Roots()) {
        // Sorted order keeps entries with the same prefix together, so the walk starts at the
        // first and stops at the first mismatch. For "UI/", "UI/cat.png" is kept and
        // "UI/icons/a.png" is dropped for its further slash.
        for (auto it = r.manifest.lower_bound(prefix); it != r.manifest.end() && it->compare(0, prefix.size(), prefix) == 0;
             ++it)
            if (it->find('/', prefix.size()) == std::string::npos) files.insert(*it);
        if (r.dir.empty()) continue;
        std::error_code ec;
        // A root lacking this folder sets ec, and the loop is skipped.
        for (fs::directory_iterator d(fs::path(r.dir) / dir, ec), end; !ec && d != end; d.increment(ec))
            if (d->is_regular_file()) files.insert(prefix + d->path().filename().string());
    }
    files.erase(kManifest);
    return {files.begin(), files.end()};
}

SpritePtr LoadSprite(const std::string& path) {
    std::string rel = Normalise(path);
    // "A" and "A.png" are one image and one cache entry.
    if (fs::path(rel).extension() == ".png") rel.resize(rel.size() - 4);
    State& s = S();
    if (auto it = s.sprites.find(rel); it != s.sprites.end()) return it->second;
    std::string found;
    SpritePtr sprite;
    if (auto file = Locate(rel, kImageExts, std::size(kImageExts), &found))
        sprite = Decode(*file, found);
    else
        ReportMissing("image", rel);
    // Stored even when null, so a missing image costs one search.
    s.sprites[rel] = sprite;
    return sprite;
}

std::vector<SpritePtr> LoadAll(const std::string& folder) {
    std::string dir = Normalise(folder);
    State& s = S();
    if (auto it = s.folders.find(dir); it != s.folders.end()) return it->second;
    std::vector<std::string> images;
    for (const std::string& f : ListFolder(dir))
        if (fs::path(f).extension() == ".png") images.push_back(f);
    // ListFolder sorts as plain text, which puts "10" before "2"; animation frames need number
    // order. Comparing stems keeps the extension out of it.
    std::sort(images.begin(), images.end(), [](const std::string& a, const std::string& b) {
        return NaturalLess(fs::path(a).stem().string(), fs::path(b).stem().string());
    });
    std::vector<SpritePtr> out;
    // Pictures that fail to load are left out, so the result holds no null entries, though
    // positions may then shift.
    for (const std::string& f : images)
        if (SpritePtr sp = LoadSprite(f)) out.push_back(sp);
    if (out.empty()) ReportMissing("images in folder", dir);
    s.folders[dir] = out;
    return out;
}

AudioClipPtr LoadClip(const std::string& name) {
    std::string rel = Normalise(name);
    // "jump" and "Audio/jump" share one entry. Unlike for sprites the extension stays in the key,
    // so "jump.wav" is cached separately.
    if (rel.rfind("Audio/", 0) != 0) rel = "Audio/" + rel;
    State& s = S();
    if (auto it = s.clips.find(rel); it != s.clips.end()) return it->second;
    AudioClipPtr clip;
    std::string found;
    if (auto file = Locate(rel, kSoundExts, std::size(kSoundExts), &found)) {
        // Decoded on its first play: most sounds wait for their moment.
        if (auto bytes = ReadWhole(*file)) clip = AudioClip::Deferred(std::move(*bytes), fs::path(found).stem().string());
        if (!clip) ReportMissing("readable sound", found);
    } else {
        ReportMissing("sound", rel);
    }
    // Failures are not cached, unlike for sprites: each later call searches again, while the log
    // entry appears once.
    if (clip) s.clips[rel] = clip;
    return clip;
}

// An empty list returns to the default folders. The caches must be emptied as well, since their
// entries came from the old roots.
void SetRoots(std::vector<std::string> roots) {
    State& s = S();
    s.custom = !roots.empty();
    s.rootDirs = std::move(roots);
    s.rootsReady = false;
    ClearCache();
}

// The returned reference is to a single list refilled on each call, so copy it to keep it across
// calls.
const std::vector<std::string>& Roots() {
    static std::vector<std::string> dirs;
    dirs.clear();
    for (const Root& r : ::Roots()) dirs.push_back(r.dir);
    return dirs;
}

// Drops only the cache's own references; sprites and clips still held elsewhere live on. Missing
// files are logged afresh and manifests read again, but folders given to SetRoots are kept.
void ClearCache() {
    State& s = S();
    s.sprites.clear();
    s.folders.clear();
    s.clips.clear();
    s.reported.clear();
    s.rootsReady = false;
}
}  // namespace Resources
