/*
 * Converts text between UTF-8 and UTF-16 by hand and moves it in and out of Java strings. ToString
 * and NewString use JNI's UTF-16 functions, because its UTF ones speak modified UTF-8, which
 * encodes zero and characters above U+FFFF differently. Lengths are passed explicitly, so embedded
 * zeros survive.
 */
#include "engine/java/JniText.h"

namespace jni {
std::u16string Utf16(const std::string& s) {
    std::u16string out;
    // UTF-16 never needs more units than UTF-8 has bytes, so this is enough.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t n;
        if (c < 0x80) cp = c, n = 1;
        else if ((c >> 5) == 0x6) cp = c & 0x1f, n = 2;
        else if ((c >> 4) == 0xe) cp = c & 0x0f, n = 3;
        else if ((c >> 3) == 0x1e) cp = c & 0x07, n = 4;
        else cp = 0xfffd, n = 1;
        // A sequence cut off by the end of the text becomes one U+FFFD, and nothing past the end
        // is read.
        if (i + n > s.size()) cp = 0xfffd, n = s.size() - i;
        for (size_t k = 1; k < n && cp != 0xfffd; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                cp = 0xfffd;
                // Stops before the offending byte so that it is decoded on its own: E2 41 gives
                // U+FFFD, then 'A'.
                n = k;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        i += n;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, giving the pair D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf8(const jchar* p, jsize n) {
    std::string out;
    for (jsize i = 0; i < n; ++i) {
        uint32_t cp = p[i];
        // Joins a surrogate pair and steps over its second half: D83D DE00 becomes 0x10000 +
        // 0xF400 + 0x200 = 0x1F600.
        if (cp >= 0xd800 && cp < 0xdc00 && i + 1 < n && p[i + 1] >= 0xdc00 && p[i + 1] < 0xe000)
            cp = 0x10000 + ((cp - 0xd800) << 10) + (p[++i] - 0xdc00);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        }
    }
    return out;
}

std::string ToString(JNIEnv* env, jstring s) {
    // A null string and an empty one both come back as empty text.
    if (!s) return {};
    jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars || env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    std::string out = chars ? Utf8(chars, n) : std::string();
    if (chars) env->ReleaseStringChars(s, chars);
    return out;
}

jstring NewString(JNIEnv* env, const std::string& s) {
    std::u16string u = Utf16(s);
    // On failure the exception stays pending, which Values checks for after each argument.
    return env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
}
}  // namespace jni
