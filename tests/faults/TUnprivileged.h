// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests run as root, whom no permission stops: a file the player may not read is made
// unreadable for a child process by taking from it the powers that pass over permissions.
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// For this process and every program it starts; call it in a child only.
inline bool DropFileOverrides()
{
    if (::geteuid() != 0)
        return true;
    const int powers[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
    for (int power : powers)
        if (::prctl(PR_CAPBSET_DROP, power, 0, 0, 0) != 0)
            return false;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (int power : powers) {
        data[power / 32].effective &= ~(1u << (power % 32));
        data[power / 32].permitted &= ~(1u << (power % 32));
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}
