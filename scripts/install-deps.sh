#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Idempotent: asks apt-get only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-dev clang-format
  libicu-dev icu-devtools
  qt6-base-dev qt6-translations-l10n libgl-dev libqt6svg6
  fonts-noto-cjk
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool xclip imagemagick
  desktop-file-utils lintian
  chromium poppler-utils
  # Reading aloud, and its end-to-end test's sound path. Qt's speech CMake
  # package needs qt6-declarative-dev's, which qt6-speech-dev does not bring.
  qt6-speech-dev qt6-declarative-dev libqt6texttospeech6 qt6-speech-speechd-plugin
  speech-dispatcher speech-dispatcher-espeak-ng pulseaudio pulseaudio-utils sox
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
