#!/usr/bin/env bash
# appstreamcli passes a file whose only issues are pedantic or informational; software centres'
# reviewers read those too, so any issue fails here. AppStream before 1.0 (Debian 12's) does not
# know <developer>, the tag that 1.0 asks for in place of <developer_name>.
# Usage: validate_metainfo.sh <metainfo file>
set -euo pipefail
out=$(appstreamcli validate --no-net --pedantic "$1") || { echo "$out"; exit 1; }
echo "$out"
version=$(appstreamcli --version | awk '{print $NF}')
if [ "$(printf '%s\n' "$version" 1.0 | sort -V | head -1)" != 1.0 ]; then
  out=$(grep -v ': unknown-tag developer$' <<<"$out" || true)
fi
! grep -E '^[EWIP]: ' <<<"$out" || { echo "FAIL: the issues above"; exit 1; }
