/* The C interface of libkuvsoft.so.
 *
 * Conventions of every export:
 * - Text arguments are single-byte (Windows-1252) texts. A zero-terminated
 *   argument ends at its first zero byte. A counted argument points at the
 *   first byte of a counted block: its byte length stands as a 32-bit
 *   little-endian number in the four bytes before the pointer, zero bytes
 *   inside count as characters; a null pointer is the empty text.
 * - A text result is a counted block allocated by the library (length, the
 *   bytes, two zero bytes); the caller frees it with KUV_FREE_STRING. The
 *   empty text is a null pointer.
 * - Integers: 16-bit by reference is int16_t*, 32-bit by reference int32_t*,
 *   32-bit by value int32_t. A 16-bit result comes back sign-extended to
 *   int32_t. A window handle is a uintptr_t (the Qt window id).
 * - No export fails loudly: failures answer an empty text, 0, -1 or the
 *   registry error code each export names. An export writes into an argument
 *   only where noted here, and never beyond the argument's current length.
 */
#ifndef PULTORA_KUVSOFT_H
#define PULTORA_KUVSOFT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Counted blocks */
char* KUV_ALLOC_STRING(const char* bytes, uint32_t len);
void KUV_FREE_STRING(char* s);

/* Numbers and dial encodings */
void MAKE_WEG_ID(const int16_t* id, int16_t* high, int16_t* low);        /* writes high, low */
void MAKE_LOW_HIGH(const int16_t* value, int16_t* low, int16_t* high);   /* writes low, high */
int32_t GET_PORTNUMBER(const int16_t* high, const int16_t* low);
char* CLEAR_FF(const char* counted);
char* GET_NIBBLED_NUMBER(const char* counted);
char* GET_BIN_STRING(const int16_t* value);
int32_t CONV_HEXTONUMBER(char* text);                                    /* writes text */
int32_t IS_NUMBER(const char* counted);
char* REPLACE_ASCII(const char* text, const char* find, const char* replacement);
char* MAKE_ENB_DIAL(const char* digits);
char* CHANGE_LMCODE(const char* counted);
char* CHANGE_LMCODE_NOW(const char* code);
char* GET_PIECE_EXT(const char* text, const char* delimiter, const int16_t* index);
int32_t MYFUNCTION1(int32_t n);
void MYSUB1(int32_t unused);

/* Dialling form */
char* CHANGE_TEL_FORMAT(const char* number, const int16_t* mode);

/* Registry (root handles as on Windows: HKEY_LOCAL_MACHINE is 0x80000002) */
char* GET_REG_VALUE(const int32_t* root, const char* subkey, char* name);        /* "*" -> name emptied */
int32_t SET_REG_VALUE(const int32_t* root, const char* subkey, char* name, const char* value);
int32_t DEL_REG_KEY(const int32_t* root, const char* subkey);
int32_t DEL_REG_VALUE(const int32_t* root, const char* subkey, char* name);

/* INI files, paths, system */
char* READ_INI(const char* section, const char* key, const char* file);
int32_t WRITE_INI(const char* section, const char* key, const char* value, const char* file);
char* GET_APP_PATH(void);
char* GET_USER_NAME(void);
char* GET_WIN_VERSION(void);
int32_t DEBUG_PRINT(const char* text);

/* Windows and dialogs */
void FORMONTOP(const uintptr_t* window, const int16_t* keepOnTop);
int32_t SHOW_COLOR(uintptr_t owner, const int32_t* colour);
char* OPEN_FILE_DLG(uintptr_t owner, const char* title, const char* fileName,
                    char* initialFolder, char* filter, int32_t* flags);
char* FIND_EXE_TO_OPEN(const char* file);

/* Sound devices */
int32_t GET_MIXERCOUNT(void);
char* GET_MIXERNAME(int32_t index);
int32_t GET_NUM_WAVE_OUT(void);
char* GET_WAVE_OUT_DEV(const int16_t* index);
int32_t GET_NUM_WAVE_IN(void);
char* GET_WAVE_IN_DEV(const int16_t* index);

#ifdef __cplusplus
}
#endif

#endif
