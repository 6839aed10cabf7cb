// Links the installed library: the folder GETSIZE_LIB_DIR names, or what
// pkg-config says of getsize (the -dev package's, or PKG_CONFIG_PATH's);
// with the bundled feature, the library built from the crate's getsize/.
use std::env;
#[cfg(not(feature = "bundled"))]
use std::process::Command;

#[cfg(not(feature = "bundled"))]
fn main() {
    println!("cargo:rerun-if-env-changed=GETSIZE_LIB_DIR");
    println!("cargo:rerun-if-env-changed=PKG_CONFIG_PATH");
    println!("cargo:rustc-link-lib=dylib=getsize");
    if let Some(dir) = env::var_os("GETSIZE_LIB_DIR") {
        println!("cargo:rustc-link-search=native={}", dir.to_string_lossy());
        return;
    }
    // The folder itself, not a -L flag to split at whitespace: a folder
    // may hold spaces, which pkg-config writes as "\ ".
    let output = Command::new("pkg-config")
        .args(["--variable=libdir", "getsize"])
        .output()
        .expect("getsize-sys: pkg-config cannot be run; set GETSIZE_LIB_DIR");
    if !output.status.success() {
        panic!(
            "getsize-sys: pkg-config finds no getsize ({}); install libgetsize-dev, set PKG_CONFIG_PATH, or set GETSIZE_LIB_DIR",
            String::from_utf8_lossy(&output.stderr).trim()
        );
    }
    let value = String::from_utf8_lossy(&output.stdout);
    let dir = value.strip_suffix('\n').unwrap_or(&value).replace("\\ ", " ");
    if !dir.is_empty() {
        println!("cargo:rustc-link-search=native={}", dir);
    }
}

#[cfg(feature = "bundled")]
fn main() {
    println!("cargo:rerun-if-changed=getsize");
    let mut build = cc::Build::new();
    // No C++ runtime: without exceptions and RTTI the sources need none.
    build
        .cpp(true)
        .cpp_link_stdlib(None)
        .include("getsize/include")
        .include("getsize/src")
        .define("GETSIZE_API", Some(""))
        .flag_if_supported("-std=c++17")
        .flag_if_supported("-fno-exceptions")
        .flag_if_supported("-fno-rtti")
        .file("getsize/src/size_query.cpp");
    if env::var("CARGO_CFG_TARGET_OS").as_deref() == Ok("windows") {
        // FindFirstFileA itself, from the kernel32 that std links.
        build.file("getsize/src/windows/find_entry.cpp");
    } else {
        // 64-bit file offsets, without which a 32-bit processor's C
        // library cannot give sizes of 2 GiB and more.
        if env::var("CARGO_CFG_TARGET_POINTER_WIDTH").as_deref() == Ok("32") {
            build.define("_FILE_OFFSET_BITS", Some("64"));
        }
        let mut sources: Vec<_> = std::fs::read_dir("getsize/src/posix")
            .expect("getsize-sys: the crate's getsize/src/posix")
            .map(|entry| entry.expect("getsize-sys: getsize/src/posix").path())
            .filter(|path| path.extension().map_or(false, |e| e == "cpp"))
            .collect();
        sources.sort();
        // The shipped library's hardening. Built against the C library the
        // program links, the search calls it plainly: a static program
        // (crt-static) links too. Fortification needs the optimiser, and a
        // level the build's own flags choose is kept.
        build
            .include("getsize/src/posix")
            .files(sources)
            .flag_if_supported("-fstack-protector-strong");
        let optimised = env::var("OPT_LEVEL").map_or(false, |level| level != "0");
        let chosen = build
            .get_compiler()
            .args()
            .iter()
            .any(|arg| arg.to_string_lossy().contains("_FORTIFY_SOURCE"));
        if optimised && !chosen {
            build.define("_FORTIFY_SOURCE", Some("2"));
        }
    }
    build.compile("getsize");
}
