// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The program's words on Windows, where a program with windows has no console of its own: the
// output it was given (a pipe, a file), else the console it was started from, else a message box.
#include "PlayerText.h"

#include <windows.h>

namespace PlayerText {

namespace {

// Windows' line ends.
std::string crlf(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

std::wstring wide(const std::string& text)
{
    const std::string lines = crlf(text);
    const int length = MultiByteToWideChar(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()), result.data(), length);
    return result;
}

bool writeTo(HANDLE handle, const std::string& text)
{
    const std::wstring words = wide(text);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        return WriteConsoleW(handle, words.data(), static_cast<DWORD>(words.size()), &written, nullptr)
            && written == words.size();
    }
    const std::string bytes = crlf(text);
    DWORD written = 0;
    return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)
        && written == bytes.size();
}

} // namespace

CommandLine::Strays strays()
{
    return CommandLine::Strays::Ignore;
}

int show(const std::string& text)
{
    const HANDLE given = GetStdHandle(STD_OUTPUT_HANDLE);
    if (given && given != INVALID_HANDLE_VALUE && GetFileType(given) != FILE_TYPE_UNKNOWN)
        return writeTo(given, text) ? 0 : 1;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = console != INVALID_HANDLE_VALUE && writeTo(console, text);
        if (console != INVALID_HANDLE_VALUE)
            CloseHandle(console);
        FreeConsole();
        if (written)
            return 0;
    }
    return MessageBoxW(nullptr, wide(text).c_str(), L"スライドゲーム", MB_OK | MB_ICONINFORMATION) != 0 ? 0 : 1;
}

} // namespace PlayerText
