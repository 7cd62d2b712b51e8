// The store's entry points by ordinal as both sides of the library boundary know them: the
// stand-in defines each from its row (entrypoints.cpp), the store client binds each slot by it
// (bridges/storeclient.base.cpp). README.md says what each does.
//
// A row: X(ordinal, name, use, result, parameters), in the order of the client's slots.
//   use: required  the client refuses a library without it
//        optional  the client loads a library without it
// Texts are NUL-terminated bytes; err is the caller's 256-byte error buffer; p and n a buffer
// the store hands out and its length, given back through FreeBuffer.
#pragma once

#include <stdint.h>

// The results of a call with an error buffer: 0 success, -1 the store's failure with its text,
// -2 memory ran out in the store (the text "out of memory").
#define TESSERA_FAILED (-1)
// Both results are negative, so a check for result < 0 or result != 0 catches either. Only the
// value and the text in err tell them apart.
#define TESSERA_SHORTAGE (-2)

// Each of these expands to a whole parenthesised parameter list, so a row's parameters column can
// follow its name to form a declaration. TESSERA_GET hands the scalar back through out, a pointer
// the caller supplies, and reports failure through the result and err.
#define TESSERA_GET(T) (const char* key, T* out, char* err)
// TESSERA_SET passes the scalar by value, so a row's C type fixes its width. Bool travels as
// uint8_t, Int as int32_t, Int64 as int64_t and Pointer as void*.
#define TESSERA_SET(T) (const char* key, T value, char* err)
// TESSERA_READ answers a text of the store's making. p receives a buffer handed out by the store
// and n its length. The caller gives p back through entry point 3, FreeBuffer, and
// TesseraTestOutstandingBuffers counts it until then. The string, map, list, table, binary, INI
// and record-area getters all share this list.
#define TESSERA_READ (const char* key, char** p, int32_t* n, char* err)
// TESSERA_WRITE takes the text with its byte length beside it. The string, binary, map, list,
// table, INI and record-area setters use it for a whole text form. AddListItem uses it for one
// item, and AddTableRecord for one record in map form.
#define TESSERA_WRITE (const char* key, const char* text, int32_t length, char* err)
// TESSERA_HAS has no error buffer and answers a bool. A missing key, a key of another kind
// (Store::Holds) and a pending test failure therefore all answer false, and a caller cannot tell
// them apart.
#define TESSERA_HAS (const char* key)
// TESSERA_REMOVE fails, with its text in err, on a missing key or a key of another kind
// (Store::Remove). So RemoveInt on a key holding a Bool fails and leaves the Bool in place.
#define TESSERA_REMOVE (const char* key, char* err)
// TESSERA_SECTION_READ is TESSERA_READ with a section name between the key and the answer.
// GetIniSection, GetIniChildren and GetRecords share it.
#define TESSERA_SECTION_READ (const char* key, const char* section, char** p, int32_t* n, char* err)

// Each row can be pasted as "result name parameters" to declare its entry point. Rows are not in
// ordinal order, since 7 sits between 4 and 5. Ordinals group by hundreds: scalars from 110, map,
// list, table and binary from 200, INI from 300, record areas from 350. Within a kind, x0 to x3
// are Get, Set, Has and Remove where present. Reserved rows take no parameters, and only 5, 6 and
// 361 are optional. Control in kit.cpp sizes its table by TESSERA_LAST_ORDINAL + 1, so a row above
// 361 needs that constant raised.
#define TESSERA_ENTRY_POINTS(X)                                                                            \
  X(1, Init, required, int32_t, ())                                                                        \
  X(2, Uninit, required, int32_t, ())                                                                      \
  X(3, FreeBuffer, required, void, (void* buffer))                                                         \
  X(4, Reserved4, required, int32_t, ())                                                                   \
  X(7, IsReady, required, bool, ())                                                                        \
  X(5, SendCommand, optional, int32_t,                                                                     \
    (const char* module, const char* command, const char* request, char** reply, char* err))             \
  X(6, FreeReply, optional, void, (const char* module, char* reply))                                      \
  X(110, GetBool, required, int32_t, TESSERA_GET(uint8_t))                                                 \
  X(111, SetBool, required, int32_t, TESSERA_SET(uint8_t))                                                 \
  X(112, HasBool, required, bool, TESSERA_HAS)                                                             \
  X(113, RemoveBool, required, int32_t, TESSERA_REMOVE)                                                    \
  X(120, GetInt, required, int32_t, TESSERA_GET(int32_t))                                                  \
  X(121, SetInt, required, int32_t, TESSERA_SET(int32_t))                                                  \
  X(122, HasInt, required, bool, TESSERA_HAS)                                                              \
  X(123, RemoveInt, required, int32_t, TESSERA_REMOVE)                                                     \
  X(130, GetLong, required, int32_t, TESSERA_GET(int32_t))                                                 \
  X(131, SetLong, required, int32_t, TESSERA_SET(int32_t))                                                 \
  X(132, HasLong, required, bool, TESSERA_HAS)                                                             \
  X(140, GetInt64, required, int32_t, TESSERA_GET(int64_t))                                                \
  X(141, SetInt64, required, int32_t, TESSERA_SET(int64_t))                                                \
  X(142, HasInt64, required, bool, TESSERA_HAS)                                                            \
  X(143, RemoveInt64, required, int32_t, TESSERA_REMOVE)                                                   \
  X(150, GetDouble, required, int32_t, TESSERA_GET(double))                                                \
  X(151, SetDouble, required, int32_t, TESSERA_SET(double))                                                \
  X(152, HasDouble, required, bool, TESSERA_HAS)                                                           \
  X(153, RemoveDouble, required, int32_t, TESSERA_REMOVE)                                                  \
  X(160, GetString, required, int32_t, TESSERA_READ)                                                       \
  X(161, SetString, required, int32_t, TESSERA_WRITE)                                                      \
  X(162, HasString, required, bool, TESSERA_HAS)                                                           \
  X(163, RemoveString, required, int32_t, TESSERA_REMOVE)                                                  \
  X(170, GetPointer, required, int32_t, TESSERA_GET(void*))                                                \
  X(171, SetPointer, required, int32_t, TESSERA_SET(void*))                                                \
  X(172, HasPointer, required, bool, TESSERA_HAS)                                                          \
  X(173, RemovePointer, required, int32_t, TESSERA_REMOVE)                                                 \
  X(200, GetMap, required, int32_t, TESSERA_READ)                                                          \
  X(201, SetMap, required, int32_t, TESSERA_WRITE)                                                         \
  X(202, HasMap, required, bool, TESSERA_HAS)                                                              \
  X(203, RemoveMap, required, int32_t, TESSERA_REMOVE)                                                     \
  X(204, GetMapItem, required, int32_t, (const char* key, const char* item, char** p, int32_t* n, char* err)) \
  X(205, SetMapItem, required, int32_t,                                                                    \
    (const char* key, const char* item, const char* value, int32_t length, char* err))                   \
  X(206, ResetMap, required, int32_t, (const char* key))                                                   \
  X(210, GetList, required, int32_t, TESSERA_READ)                                                         \
  X(211, SetList, required, int32_t, TESSERA_WRITE)                                                        \
  X(212, HasList, required, bool, TESSERA_HAS)                                                             \
  X(213, RemoveList, required, int32_t, TESSERA_REMOVE)                                                    \
  X(214, GetListItem, required, int32_t, (const char* key, int32_t index, char** p, int32_t* n, char* err)) \
  X(215, AddListItem, required, int32_t, TESSERA_WRITE)                                                    \
  X(216, ResetList, required, int32_t, (const char* key))                                                  \
  X(220, GetTable, required, int32_t, TESSERA_READ)                                                        \
  X(221, SetTable, required, int32_t, TESSERA_WRITE)                                                       \
  X(222, HasTable, required, bool, TESSERA_HAS)                                                            \
  X(223, RemoveTable, required, int32_t, TESSERA_REMOVE)                                                   \
  X(224, GetTableRecord, required, int32_t, (const char* key, int32_t index, char** p, int32_t* n, char* err)) \
  X(225, AddTableRecord, required, int32_t, TESSERA_WRITE)                                                 \
  X(226, ResetTable, required, int32_t, (const char* key))                                                 \
  X(227, Reserved227, required, int32_t, ())                                                               \
  X(228, Reserved228, required, int32_t, ())                                                               \
  X(230, GetBinary, required, int32_t, TESSERA_READ)                                                       \
  X(231, SetBinary, required, int32_t, TESSERA_WRITE)                                                      \
  X(232, HasBinary, required, bool, TESSERA_HAS)                                                           \
  X(233, RemoveBinary, required, int32_t, TESSERA_REMOVE)                                                  \
  X(234, Reserved234, required, int32_t, ())                                                               \
  X(235, Reserved235, required, int32_t, ())                                                               \
  X(236, Reserved236, required, int32_t, ())                                                               \
  X(237, Reserved237, required, int32_t, ())                                                               \
  X(238, Reserved238, required, int32_t, ())                                                               \
  X(300, GetIni, required, int32_t, TESSERA_READ)                                                          \
  X(301, SetIni, required, int32_t, TESSERA_WRITE)                                                         \
  X(302, HasIni, required, bool, TESSERA_HAS)                                                              \
  X(303, RemoveIni, required, int32_t, TESSERA_REMOVE)                                                     \
  X(304, Reserved304, required, int32_t, ())                                                               \
  X(305, Reserved305, required, int32_t, ())                                                               \
  X(306, GetIniSection, required, int32_t, TESSERA_SECTION_READ)                                           \
  X(307, Reserved307, required, int32_t, ())                                                               \
  X(308, GetIniValue, required, int32_t,                                                                   \
    (const char* key, const char* section, const char* name, char** p, int32_t* n, char* err))           \
  X(309, GetIniKey, required, int32_t,                                                                     \
    (const char* key, const char* section, const char* value, char** p, int32_t* n, char* err))          \
  X(310, Reserved310, required, int32_t, ())                                                               \
  X(311, GetIniChildren, required, int32_t, TESSERA_SECTION_READ)                                          \
  X(312, Reserved312, required, int32_t, ())                                                               \
  X(350, GetRecordArea, required, int32_t, TESSERA_READ)                                                   \
  X(351, SetRecordArea, required, int32_t, TESSERA_WRITE)                                                  \
  X(352, HasRecordArea, required, bool, TESSERA_HAS)                                                       \
  X(353, RemoveRecordArea, required, int32_t, TESSERA_REMOVE)                                              \
  X(354, Reserved354, required, int32_t, ())                                                               \
  X(355, GetRecords, required, int32_t, TESSERA_SECTION_READ)                                              \
  X(356, Reserved356, required, int32_t, ())                                                               \
  X(357, Reserved357, required, int32_t, ())                                                               \
  X(358, Reserved358, required, int32_t, ())                                                               \
  X(359, Reserved359, required, int32_t, ())                                                               \
  X(360, Reserved360, required, int32_t, ())                                                               \
  X(361, Reserved361, optional, int32_t, ())

// The last ordinal of the table.
#define TESSERA_LAST_ORDINAL 361
