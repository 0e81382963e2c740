#!/usr/bin/env bash
# Regenerates the pictures that ship with the game from freely licensed photos
# in Debian packages, and the catalogue CSV files that list them:
#
#   assets/Level/json/<id>.json      the pictures (library, daily, level groups)
#   assets/Textures/gray/<id>.png    their grey thumbnails
#   assets/Textures/<id>.png         banner pictures, group pictures (+ <id>_gray.png)
#   assets/CSV/*.csv                 catalogue rows (catalogs, pictures, operations,
#                                    banners, daily, gamelevels, levelpics)
#
# What is made from which photo is listed in tools/lowpoly/content/manifest.tsv.
# The photo packages are fetched with `apt-get download` (the versions below,
# so that the same photos come back) and unpacked, not installed, into a cache
# folder; their photos are checked against tools/lowpoly/content/sources.sha256.
# The game never needs the packages: the results are committed.
#
#   scripts/make-content.sh [BUILD_DIR]
#
# On a fresh Debian 12 machine: run scripts/install-deps.sh once (compiler,
# CMake, Ninja and the libraries the converter is built with); apt-get,
# dpkg-deb, awk, xargs, sha256sum and GNU date come with every Debian system.
# BUILD_DIR holds the `lowpoly` command (default build/make-content); when it is
# not there yet, it is built in Release there. LOWPOLY_SOURCES names the cache
# folder of unpacked packages; JOBS the number of pictures made at a time.
# The same photos, manifest and converter give the same files, byte for byte.
# The shipped photo pictures were made while the converter read JPEG files with
# stb's reader; it reads them with libjpeg-turbo now, whose pixels differ a
# little, so from the same photos about 97 of the JPEG-made pictures (with their
# grey thumbnails, and the Flowers, Classic and Spring Garden cards) come out
# slightly different; the drawings and the PNG-made pictures come out the same.
# The run ends by counting the files under assets/ that differ from the last commit.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build/make-content}
LOWPOLY=$BUILD/tools/lowpoly/lowpoly
CONTENT=$ROOT/tools/lowpoly/content
MANIFEST=$CONTENT/manifest.tsv
SRC=${LOWPOLY_SOURCES:-${XDG_CACHE_HOME:-$HOME/.cache}/polypuzzle-photos}
ASSETS=$ROOT/assets
JOBS=${JOBS:-$(nproc)}

# The photo packages and the versions the shipped pictures were made from.
declare -A VERSION=(
  [python3-skimage]=0.19.3-8
  [mate-backgrounds]=1.26.0-1
  [lomiri-wallpapers-20.04]=20.04.0-2
  [ukui-wallpapers]=20.04.3-1.1
  [plasma-workspace-wallpapers]=4:5.27.5-2
  [openclipart-svg]=1:0.18+dfsg-19
)

for tool in apt-get dpkg-deb awk xargs sha256sum date; do
  command -v "$tool" >/dev/null || { echo "make-content: $tool is missing (a Debian system is needed)" >&2; exit 1; }
done

# 0. The converters: lowpoly for photos, tools/drawings (Python) for drawings, which needs
# Debian's SVG reader and polygon clipper, and Pillow for the theme banners and group cards;
# they are installed here, not for the game.
DRAWING="/usr/bin/python3 $ROOT/tools/drawings/drawing2level.py"
if ! /usr/bin/python3 -c 'import svgelements, pyclipper, PIL' 2>/dev/null; then
  echo "installing python3-svgelements, python3-pyclipper and python3-pil for the drawing converter"
  SUDO=; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get install -y python3-svgelements python3-pyclipper python3-pil >/dev/null
fi
if [ ! -x "$LOWPOLY" ]; then
  echo "building the lowpoly command in $BUILD"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPOLY_TESTS=OFF -DPOLY_BENCH=OFF >/dev/null
  cmake --build "$BUILD" --target lowpoly_command -j "$JOBS"
fi

# 1. The photo packages, unpacked once.
mkdir -p "$SRC"
for pkg in $(awk -F'\t' '!/^#/ {print $3}' "$MANIFEST" | sort -u); do
  [ -d "$SRC/$pkg" ] && continue
  want=${VERSION[$pkg]:-}
  [ -n "$want" ] || { echo "make-content: $pkg has no version in this script" >&2; exit 1; }
  tmp=$(mktemp -d)
  if ! (cd "$tmp" && apt-get download "$pkg=$want" >/dev/null 2>&1); then
    echo "make-content: $pkg $want is not in the package lists; trying the current version" >&2
    if ! (cd "$tmp" && apt-get download "$pkg" >/dev/null); then
      rm -rf "$tmp"
      echo "make-content: cannot download $pkg (run apt-get update first)" >&2
      exit 1
    fi
  fi
  mkdir -p "$SRC/$pkg.part"
  dpkg-deb -x "$tmp"/"${pkg}"_*.deb "$SRC/$pkg.part"
  mv "$SRC/$pkg.part" "$SRC/$pkg"
  rm -rf "$tmp"
done

# Other photos make other pictures, and may come under other licences:
# refuse them unless asked to go on (then check assets/LICENSES.md again
# and write the new sums with the line printed below).
if ! (cd "$SRC" && sha256sum --quiet -c "$CONTENT/sources.sha256"); then
  if [ "${CONTENT_NEW_SOURCES:-0}" != 1 ]; then
    echo "make-content: the photos differ from the ones the pictures were made from;" >&2
    echo "  check their licences, then run again with CONTENT_NEW_SOURCES=1 and renew the sums:" >&2
    echo "  (cd $SRC && awk -F'\t' '!/^#/ {print \$3\"/\"\$4}' $MANIFEST | sort -u | xargs sha256sum) > $CONTENT/sources.sha256" >&2
    exit 1
  fi
  echo "make-content: going on with other photos (CONTENT_NEW_SOURCES=1)" >&2
fi

# 2. Pictures, thumbnails, banner and group pictures, several at a time.
mkdir -p "$ASSETS/Level/json" "$ASSETS/Textures/gray" "$ASSETS/CSV"
# Pictures the manifest no longer makes go, so that nothing ships unlisted.
ids=" $(awk -F'\t' '!/^#/ {print $1}' "$MANIFEST" | tr '\n' ' ') "
for f in "$ASSETS"/Level/json/*.json "$ASSETS"/Textures/gray/*.png; do
  [ -e "$f" ] || continue
  id=$(basename "${f%.*}")
  case $ids in *" $id "*) ;; *) rm -f "$f" ;; esac
done
make_one() {
  local id=$1 kind=$2 pkg=$3 path=$4 focus=$5 pieces=$6 seed=$7 size=$8
  local photo="$SRC/$pkg/$path" tmp
  case $kind in
    banner)
      tmp=$(mktemp --suffix .json)
      "$LOWPOLY" "$photo" -o "$tmp" --pieces "$pieces" --seed "$seed" --size "$size" --focus "$focus" \
        --preview "$ASSETS/Textures/$id.png" --preview-size 720x320 >/dev/null
      rm -f "$tmp" ;;
    group)
      tmp=$(mktemp --suffix .json)
      "$LOWPOLY" "$photo" -o "$tmp" --pieces "$pieces" --seed "$seed" --size "$size" --focus "$focus" \
        --preview "$ASSETS/Textures/$id.png" --preview-size 640x360 >/dev/null
      "$LOWPOLY" --render "$tmp" --preview "$ASSETS/Textures/${id}_gray.png" --preview-size 640x360 --gray-preview
      rm -f "$tmp" ;;
    *)
      if [[ $path == *.svg ]]; then
        $DRAWING "$photo" -o "$ASSETS/Level/json/$id.json" --pieces "$pieces" --seed "$seed" >/dev/null
        "$LOWPOLY" --render "$ASSETS/Level/json/$id.json" --gray "$ASSETS/Textures/gray/$id.png"
        return
      fi
      "$LOWPOLY" "$photo" -o "$ASSETS/Level/json/$id.json" --pieces "$pieces" --seed "$seed" --size "$size" \
        --focus "$focus" --gray "$ASSETS/Textures/gray/$id.png" ;;
  esac
}
export -f make_one
export LOWPOLY SRC ASSETS DRAWING
awk -F'\t' '!/^#/ {print $1, $2, $3, $4, $5, $6, $7, $10}' "$MANIFEST" |
  xargs -P "$JOBS" -n 8 bash -c 'make_one "$@"' _

# 2b. Theme banners and the drawings' level groups' cards, each laid out from a few of the
# theme's finished pictures.
THEMES="animals food vehicles plants people home play buildings holidays sport"
LEVEL_GROUPS="level4 level5 level6"
lib_of() { awk -F'\t' -v c="$1" '!/^#/ && $2 == "library" && $3 == "openclipart-svg" && $8 == c {print $1}' "$MANIFEST"; }
for theme in $THEMES; do
  /usr/bin/python3 "$ROOT/tools/drawings/compose.py" "$LOWPOLY" "$ASSETS" "$ASSETS/Textures/banner_$theme.png" \
    720x320 $(lib_of "$theme" | head -5)
done
for g in $LEVEL_GROUPS; do
  /usr/bin/python3 "$ROOT/tools/drawings/compose.py" "$LOWPOLY" "$ASSETS" "$ASSETS/Textures/group_$g.png" \
    640x360 --gray "$ASSETS/Textures/group_${g}_gray.png" \
    $(awk -F'\t' -v k="$g" '!/^#/ && $2 == k {print $1}' "$MANIFEST" | head -4)
done

# 3. Catalogue rows. Fields never hold commas: the game splits on every comma.
CSV=$ASSETS/CSV
field() { awk -F'\t' -v k="$1" -v c="$2" '!/^#/ && $2 == k {print $c}' "$MANIFEST"; }
joined() { field "$1" 1 | paste -sd'|' -; }
day() { date -u -d "2025-01-01 +$1 days" +%Y%m%d; }

# Themes of the drawings first, then the photos; "popular" holds the library's first screen.
printf 'name,priority,show\n' > "$CSV/catalogs.csv"
i=1
for c in popular $THEMES photos; do
  printf '%s,%d,1\n' "$c" "$i" >> "$CSV/catalogs.csv"
  i=$((i + 1))
done

header='pic_id,priority,type,category,tags,show,date,is_safe,visible_day'
# Library: the drawings theme by theme in the manifest's order, then the photos (their own
# category); shown highest priority first, every sixth picture behind a video, the last four
# unlocked on play days 2 to 5.
library_rows() {
  awk -F'\t' '!/^#/ && $2 == "library" && $3 == "openclipart-svg" {print $1, $8, $6}' "$MANIFEST"
  awk -F'\t' '!/^#/ && $2 == "library" && $3 != "openclipart-svg" {print $1, "photos", $6}' "$MANIFEST"
}
{
  echo "$header"
  library_rows | {
    n=0
    total=$(field library 1 | wc -l)
    while read -r id category pieces; do
      type=0; [ $((n % 6)) -eq 5 ] && type=1
      cats=$category; [ $n -lt 12 ] && cats="$category|popular"
      vday=0; [ $n -ge $((total - 4)) ] && vday=$((n - total + 6))
      echo "$id,$((total + 100 - n)),$type,$cats,pieces$pieces,1,$(day $((n / 8))),1,$vday"
      n=$((n + 1))
    done
  }
} > "$CSV/pictures.csv"

# Promoted pictures: the targets of the topic banners (the first twelve of each theme).
FLOWERS="freshflower|garden|yellowflower|calla|raindrops|aqua|greenmeadow|ladybird"
CLASSIC="elephants|paintingcolors|chelsea|astronaut|coffee|goldfish|kleiber|altai"
targets() { lib_of "$1" | head -12 | paste -sd'|' -; }
{
  echo "$header"
  n=1
  for id in ${FLOWERS//|/ } ${CLASSIC//|/ } $(for t in $THEMES; do targets "$t" | tr '|' ' '; done); do
    grep "^$id," "$CSV/pictures.csv" | awk -F, -v p=$n 'BEGIN{OFS=","} {$2=p; $3=0; $9=0; print}'
    n=$((n + 1))
  done
} > "$CSV/operations.csv"

title() { case $1 in
  animals) echo "Animals,Pets and wild ones from near and far" ;;
  food) echo "Food,Fruit and vegetables and treats" ;;
  vehicles) echo "Vehicles,Cars and trucks and boats and planes" ;;
  plants) echo "Flowers and Trees,Blooms and leaves from the garden" ;;
  people) echo "People,Faces and jobs and clothes" ;;
  home) echo "At Home,Things from every room" ;;
  play) echo "Play Time,Toys and games and music" ;;
  buildings) echo "Buildings,Houses and towers and more" ;;
  holidays) echo "Holidays,Parties and the days we celebrate" ;;
  sport) echo "Sport,Balls and bikes and games outside" ;;
esac; }
{
  echo 'banner_id,banner_type,banner_pic,banner_title,banner_desc,button_tag,button_pic,target_pics,target_date'
  echo "1,topic,banner_flowers,Flowers,Bright blooms from the garden,Play,pill_small,$FLOWERS,20250101"
  echo "2,level,banner_christmas,Christmas Holiday,Winter scenes for the holidays,Go,pill_small,$(joined xmas),20250101"
  echo "3,topic_nonumber,banner_classic,Classic Puzzles,No numbers - only shapes and colours,Play,pill_small,$CLASSIC,20250101"
  n=4
  for t in $THEMES; do
    echo "$n,topic,banner_$t,$(title "$t"),Play,pill_small,$(targets "$t"),20250101"
    n=$((n + 1))
  done
} > "$CSV/banners.csv"

# Daily pictures: entry k is the picture of day k after the daily start date. The drawings
# and photos made for the feed, a photo every seventh day, then library drawings from the end
# of the library, so that a year of days passes before any picture comes round again.
{
  echo "$header"
  {
    photos=$(awk -F'\t' '!/^#/ && $2 == "daily" && $3 != "openclipart-svg" {print $1}' "$MANIFEST")
    drawings=$( { awk -F'\t' '!/^#/ && $2 == "daily" && $3 == "openclipart-svg" {print $1}' "$MANIFEST"
                  awk -F'\t' '!/^#/ && $2 == "library" && $3 == "openclipart-svg" {print $1}' "$MANIFEST" | tac; } )
    paste -d'\n' <(echo "$photos") <(echo "$drawings" | paste -d' ' - - - - - -) | tr ' ' '\n' | sed '/^$/d' | head -370
  } | awk '{printf "%s,%d,1,daily,,1,20250101,1,0\n", $1, NR}'
} > "$CSV/daily.csv"

{
  echo 'level_id,level_type,level_pic,level_title,level_desc,button_tag,button_pic,target_pics,target_date'
  echo "1,level,group_spring,Spring Garden,Twelve easy pictures to begin with,Play,pill_small,$(joined level1),20250101"
  echo "2,level,group_animals,Near and Far,From a cat and a goldfish to a rocket launch,Play,pill_small,$(joined level2),20250101"
  echo "3,level,group_art,Art Gallery,Paintings and patterns for experts,Play,pill_small,$(joined level3),20250101"
  echo "4,level,group_level4,Zoo and Garden,Animals and flowers from small to big,Play,pill_small,$(joined level4),20250101"
  echo "5,level,group_level5,Kitchen Table,Things to eat and things at home,Play,pill_small,$(joined level5),20250101"
  echo "6,level,group_level6,Out and About,Vehicles and buildings and the people in town,Play,pill_small,$(joined level6),20250101"
} > "$CSV/gamelevels.csv"

# Level pictures: the groups and the Christmas set, in play order.
{
  echo "$header"
  for kind in level1 level2 level3 level4 level5 level6 xmas; do
    field "$kind" 1 | awk -v k="$kind" '{printf "%s,%d,0,%s,,1,20250101,1,0\n", $1, NR, k}'
  done
} > "$CSV/levelpics.csv"

echo "pictures: $(ls "$ASSETS/Level/json" | wc -l), grey thumbnails: $(ls "$ASSETS/Textures/gray" | wc -l)"
du -sh "$ASSETS/Level" "$ASSETS/Textures" | sed 's/^/size: /'
if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "files under assets/ that differ from the last commit: $(git -C "$ROOT" status --porcelain -- assets | wc -l)"
fi
echo "made in $((SECONDS / 60)) min $((SECONDS % 60)) s"
