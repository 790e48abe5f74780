#!/bin/sh
# The demo stories pass tamberly-check: story 1 as the application package holds it,
# and every story package the content server holds, with the archives beside it.
#   check_demo.sh TAMBERLY_CHECK PACKAGE_DIR SERVER_DIR
check=$1 package=$2 server=$3
status=0
"$check" "$package/story1" || status=1
for archive in "$server"/story[0-9].zip "$server"/story[0-9][0-9].zip; do
    [ -f "$archive" ] || continue
    "$check" "$archive" || status=1
done
exit $status
