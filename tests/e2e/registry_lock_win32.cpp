// orlendis-registry-lock deny-create|deny-write|allow KEY: gives the key KEY under
// HKEY_CURRENT_USER an access list that refuses everyone the creation of subkeys (deny-create) or
// the setting of values (deny-write), or lets everyone do everything again (allow). The tests of
// the site dialog's Save use it to make the store read-only. Exit code 0 when the list was set.
#include <windows.h>

#include <aclapi.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orlendis-registry-lock deny-create|deny-write|allow KEY\n");
        return 2;
    }
    DWORD denied = 0;
    if (std::wcscmp(argv[1], L"deny-create") == 0) {
        denied = KEY_CREATE_SUB_KEY;
    } else if (std::wcscmp(argv[1], L"deny-write") == 0) {
        denied = KEY_SET_VALUE;
    } else if (std::wcscmp(argv[1], L"allow") != 0) {
        return 2;
    }

    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) return 1;
    EXPLICIT_ACCESSW entries[2] = {};
    int count = 0;
    if (denied != 0) {
        entries[count].grfAccessPermissions = denied;
        entries[count].grfAccessMode = DENY_ACCESS;
        entries[count].grfInheritance = NO_INHERITANCE;
        entries[count].Trustee.TrusteeForm = TRUSTEE_IS_SID;
        entries[count].Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        entries[count].Trustee.ptstrName = static_cast<LPWSTR>(everyone);
        ++count;
    }
    entries[count].grfAccessPermissions = KEY_ALL_ACCESS;
    entries[count].grfAccessMode = GRANT_ACCESS;
    entries[count].grfInheritance = NO_INHERITANCE;
    entries[count].Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entries[count].Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    entries[count].Trustee.ptstrName = static_cast<LPWSTR>(everyone);
    ++count;

    PACL list = nullptr;
    DWORD result = SetEntriesInAclW(static_cast<ULONG>(count), entries, nullptr, &list);
    HKEY key = nullptr;
    if (result == ERROR_SUCCESS) result = RegOpenKeyExW(HKEY_CURRENT_USER, argv[2], 0, READ_CONTROL | WRITE_DAC, &key);
    if (result == ERROR_SUCCESS) {
        SECURITY_DESCRIPTOR descriptor;
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE);
        result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor);
        RegCloseKey(key);
    }
    if (list != nullptr) LocalFree(list);
    FreeSid(everyone);
    if (result != ERROR_SUCCESS) std::fprintf(stderr, "orlendis-registry-lock: error %lu\n", result);
    return result == ERROR_SUCCESS ? 0 : 1;
}
