/*
 * Hashes a byte string with OpenSSL's one-shot digest call and spells the digest out as text,
 * throwing if the call fails.
 */
#include "engine/core/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 digest failed");
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        // High four bits first: 0x3f becomes "3", then "f".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace engine
