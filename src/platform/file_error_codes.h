// The program's own numbering of file failures; the frame turns them into messages.
#pragma once

namespace tolvar::file_error {

inline constexpr int None = 0;
inline constexpr int Overflow = 6;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileNumber = 52;
inline constexpr int NotFound = 53;
inline constexpr int AlreadyOpen = 55;
inline constexpr int DeviceIo = 57;
inline constexpr int DiskFull = 61;
inline constexpr int PastEnd = 62;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int MediaError = 72;
inline constexpr int PathNotFound = 76;

// Maps an operating-system errno to one of the codes above.
int FromErrno(int err);

}  // namespace tolvar::file_error
