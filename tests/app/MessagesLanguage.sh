#!/bin/sh
# The executable's own messages in the user's language: the locale's variables decide,
# CUMDIM_LANG overrides them and --lang overrides both. Usage: MessagesLanguage.sh CUMDIM
set -u
exe=$1
status=0
# expect FIRST-LINE-START ENV... -- ARGS...: the first line of the output (both streams).
expect() {
  want=$1; shift
  envs=""
  while [ "$1" != "--" ]; do envs="$envs $1"; shift; done
  shift
  got=$(env -u LC_ALL -u LC_MESSAGES -u LANG -u CUMDIM_LANG $envs "$exe" "$@" 2>&1 | head -n 1)
  case $got in
    "$want"*) ;;
    *) echo "FAIL:$envs $*: got '$got', want '$want…'"; status=1 ;;
  esac
}
expect "Usage: cumdim" -- --help
expect "Usage: cumdim" LANG=C.UTF-8 -- --help
expect "使い方: cumdim" LANG=ja_JP.UTF-8 -- --help
expect "使い方: cumdim" LC_MESSAGES=ja_JP.UTF-8 LANG=C -- --help
expect "Usage: cumdim" LC_ALL=C LANG=ja_JP.UTF-8 -- --help
expect "Usage: cumdim" CUMDIM_LANG=en LANG=ja_JP.UTF-8 -- --help
expect "使い方: cumdim" CUMDIM_LANG=ja -- --help
expect "Usage: cumdim" CUMDIM_LANG=ja -- --lang en --help
expect "使い方: cumdim" -- --lang=ja --help
expect "cumdim: unknown option --bogus" -- --bogus
expect "cumdim: 不明なオプションです: --bogus" LANG=ja_JP.UTF-8 -- --bogus
expect "cumdim: cannot read /nonexistent/x" -- --dump /nonexistent/x
expect "cumdim: /nonexistent/x を読み込めません" CUMDIM_LANG=ja -- --dump /nonexistent/x
expect "cumdim: /nonexistent/JWC_TEMP.TXT is missing or cannot be read" -- --no-dialog --dir /nonexistent
expect "cumdim: /nonexistent/JWC_TEMP.TXT がないか、読み込めません" LANG=ja_JP.UTF-8 -- --no-dialog --dir /nonexistent
exit $status
