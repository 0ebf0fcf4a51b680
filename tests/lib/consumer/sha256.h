/* SHA-256 of a byte block, as lowercase hex, for comparing sounds with their fingerprints. */
#ifndef CORVANE_CONSUMER_SHA256_H
#define CORVANE_CONSUMER_SHA256_H

#include <stddef.h>

/* Writes 64 hex digits and a terminating zero to hex. */
void sha256_hex(const unsigned char *data, size_t size, char hex[65]);

#endif
