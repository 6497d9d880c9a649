# Shared by scripts/play and scripts/test: installs what is missing, then
# configures and builds one preset.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

lindrel_install_packages() {
    local missing=()
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done < "$ROOT/scripts/packages.txt"
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

lindrel_build() {
    local preset=$1
    local extra=()
    [[ "${CI:-}" == "true" ]] && extra+=(-DLINDREL_WARNINGS_AS_ERRORS=ON)
    (cd "$ROOT" && cmake --preset "$preset" "${extra[@]}" >/dev/null)
    (cd "$ROOT" && cmake --build --preset "$preset" -j "$(nproc)")
}
