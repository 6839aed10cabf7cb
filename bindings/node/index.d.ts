/**
 * The size of the first entry that path names: -1 when there is none (see
 * lastError), -2 for 4 GiB - 2 bytes or more. A string goes as UTF-8 on
 * Linux and in the ANSI code page on Windows, where a name the code page
 * cannot spell throws (code ERR_NOT_IN_CODE_PAGE); a Buffer goes as it is,
 * its NUL at the end if it has one (a NUL anywhere else throws).
 */
export function getSize(path: string|Uint8Array): number;

/**
 * errno (GetLastError() on Windows) as the last getSize left it: why,
 * after -1 (the library sets it with every -1); 0 after a size.
 */
export function lastError(): number;

/** The result for an entry of 4 GiB - 2 bytes or more. */
export const AT_LEAST_4_GIB_LESS_2: -2;
