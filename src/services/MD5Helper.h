#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// MD5 digests as 32 uppercase hexadecimal characters; "" if hashing failed.
class MD5Helper {
public:
    static std::string CalcMD5(std::string_view str);  // of the UTF-8 bytes
    static std::string CalcMD5(const std::vector<uint8_t>& buffer);
    static std::string CalcMD5(std::istream& stream);  // every byte up to the end

private:
    static std::string BytesToString(const uint8_t* md5Bytes, size_t n);
};
