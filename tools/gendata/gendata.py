#!/usr/bin/env python3
"""Generate the built-in burial record data set of the Upper Tarnwick Friends
Meeting House Cemetery viewer: data/directions.tsv, rows.tsv, stones.tsv,
people.tsv and landmarks.tsv (formats in data/FORMAT.md).

The records are fictional; names are drawn from lists of surnames and given
names common among Friends in Pennsylvania and New Jersey and combined at
random.  Same seed, same bytes.

    python3 tools/gendata/gendata.py --seed 1827 --out data
    python3 tools/gendata/gendata.py --check --out data
    python3 tools/gendata/gendata.py --check --out data --picture /tmp/plan.png
"""

import argparse
import math
import os
import random
import subprocess
import sys
from collections import Counter, defaultdict

# ----------------------------------------------------------------------------
# Names

SURNAMES = """
Pennock Sharpless Passmore Hoopes Cope Darlington Marshall Pusey Pyle Jefferis
Lamborn Mendenhall Worth Gilpin Brinton Yarnall Taylor Smedley Garrett Paxson
Buckman Ely Wilson Lippincott Haines Stokes Evans Roberts Thomas Jones Davis
Walker James Morgan Lewis Hughes Griffith Moore Baily Bailey Barnard Battin
Bennett Bernard Betts Biddle Bishop Blackburn Bonsall Booth Bowen Boyer
Bradford Briggs Brown Buffington Bullock Burgess Butler Cadwallader Canby
Carter Cheyney Chandler Churchman Clark Clayton Cloud Coates Cobourn Coleman
Collins Comly Conard Cook Cooper Coppock Cox Craig Cranston Cresson Crozer
Cummings Dallett Dana Davidson Dell Dennis Dickinson Dilworth Dixon Downing
Dutton Edge Edwards Eldridge Ellis Embree Engle Entriken Evens Fairlamb Fell
Fisher Fitzwater Flower Ford Forsythe Foulke Fox Frame Freeman Fussell Gause
Gibbons Gibson Gilbert Good Goodwin Graves Gray Green Greenfield Griest
Griffin Gruber Hall Hallowell Hambleton Harlan Harvey Hatton Hayes Hayward
Heacock Hemphill Hibberd Hickman Hicks Higgins Hill Hilles Hinkson Hoffman
Holcomb Hollingsworth Hood Hoskins Howell Hughs Hull Humphreys Hunt Hutchinson
Iddings Ingram Irwin Jackson Jacobs Janney Jenkins Jessup Johnson Kaighn
Kennard Kersey King Kirk Knight Lamb Lane Lea Leedom Levis Lightfoot Linton
Lloyd Logan Longstreth Lownes Lukens Maddock Malin Mann Marsh Martin Mason
Matlack Maule Maxwell McCay Meredith Michener Middleton Miller Mercer Minshall
Mitchell Moon Morris Morton Newlin Nichols Nicholson Noble Norris Oldden
Osborne Painter Palmer Parker Parrish Parry Paschall Peirce Pemberton Penrose
Perkins Phillips Pickering Pierce Pim Plummer Pratt Preston Price Pugh Quimby
Rakestraw Randolph Rhoads Richards Richardson Ridgway Robinson Rogers Ross
Rowland Russell Satterthwaite Savery Scarlett Scattergood Schofield Scott Seal
Sellers Shaw Sheppard Shinn Shoemaker Shortlidge Simmons Sinclair Skinner
Smith Spackman Speakman Stackhouse Stanton Starr Stapler Stevenson Stewart
Stroud Sugar Sullivan Swayne Swift Tatnall Temple Terrell Thatcher Thompson
Townsend Trimble Troth Tucker Tyson Underwood Valentine Vernon Walton Warner
Warrington Waters Way Webb Webster Weeks West Wetherill Wharton White Whitson
Wickersham Wiggins Wilkinson Williams Willits Windle Wood Woodward Woolston
Worrall Wright Yeatman Young Abbott Acton Adams Allen Allinson Andrews Antrim
Applegate Armitage Arnold Ash Ashbridge Ashton Atkinson Atlee Austin Babb
Bacon Baker Balderston Ballinger Bancroft Barclay Barker Barlow Barton Bassett
Bates Beale Beans Bell Benson Bevan Bidgood Bingham Blackwood Blakey Blunston
Boone Borton Bowman Bradshaw Brooke Brooks Broomall Buckley Budd Bunting Burr
Burrough Bye Carey Carpenter Carson Carver Cary Cassel Chambers Chapman Chew
Child Clement Clift Clothier Coale Cole Colson Conrow Corson Cowgill Crispin
Croasdale Crosby Curtis Dawson Dean Decou Deacon Denny Dewees Doan Doughty
Duer Eastburn Eavenson Elkinton Emery Engard Eves Farquhar Fawkes Ferris
Fletcher Folwell Forman Foster French Fretz Fry Gardiner Gaskill Gibbs Gifford
Gillingham Gove Greer Hagerman Haight Hallock Hamton Hancock Harker Harmer
Harned Harper Harrison Hartshorne Haviland Heston Hewes Hilliard Hinchman
Hires Hodgson Holloway Hopkins Horner Hough Houlton Howe Hulme Hunter Hutton
Ivins Jacobsen Janvier Jeanes Jennings Jobes Justice Keen Kimber Kinsey Kite
Knowles Laing Langstroth Large Lawrence Leeds Letchworth Lister Livezey Lodge
Longshore Lovett Lyon Mace Magill Marot Masters Mather Mattson Meade Merritt
Mickle Nelson Newbold Newport Ogden Oliver Olden Owen Parsons Peacock Pearson
Peaslee Pennington Penny Pettit Pile Pine Pitfield Pleasants Poole Powell
Prickitt Rawle Reeve Reeder Ridgeway Rickey Roe Rulon Rudolph Satterfield
Severns Shreve Shute Sidwell Silver Simpson Slack Sleeper Small Somers Spencer
Stabler Stacy Stephens Stiles Stockton Stratton Sykes Tanner Tatum Test Thorne
Tilton Tomlinson Trego Turner Twining Upton Vail Vaughan Waddell Wade Walmsley
Walter Ward Watson Wells Whitall Whitacre Wildman Wiley Wills Winner Winslow
Wolley Woodrow Worthington Yardley Zane Atwood Ayres Bagley Birdsall
Blackledge Blackwell Bolton Bond Burton Caldwell Carroll Cassidy Catlin
Chalfant Chilton Coffin Copeland Cornell Coxe Crane Cuthbert Dorsey Draper
Dunn Eachus Eaton Elliott Emmons Everett Fawcett Field Finch Fogg Fowler Gano
Garner Gardner Gaunt Gearhart Godfrey Gould Grubb Hale Hammond Hanson Hatfield
Hawley Heald Hendrickson Henley Hibbs Hogue Hollowell Holmes Hurford Jarrett
Jolly Kester Kinnard Lacey Lamborne Leech Lindley Llewellyn Lupton Mackey
Manley Marple Massey Maris Meyers Miles Millard Mode Montgomery Needles Neeld
Nields Orr Patterson Peck Peters Pierson Potts Pownall Quinby Rees Reynolds
Rice Rich Ridge Rowe Saunders Sayre Sharp Sheward Shipley Sinkler Snowden
Sutton Swain Thorp Tomkins Townley Trotter Tryon Tunis Vickers Wardell Warder
Watts Webber Wheeler Whinery Whittaker Wilde Wilkins Willis Wing Woodman
Woolley Wynne Yearsley Bunn Cutler Dilks Eyre
"""

MALE = """
John William Joseph Thomas James Samuel George Benjamin Isaac Jacob Jesse
Joshua Caleb Charles David Daniel Edward Eli Elias Elisha Ellis Enos Enoch
Ezra Francis Henry Hiram Isaiah Israel Jonathan Joel Josiah Levi Lewis Mahlon
Moses Nathan Nathaniel Peter Philip Richard Robert Reuben Seth Simeon Stephen
Walter Abner Abraham Albert Alfred Allen Amos Andrew Anthony Asa Barclay
Calvin Cyrus Darlington Edwin Elwood Emmor Evan Ezekiel Frederick Gideon
Griffith Hugh Jehu Job Jonas Lindley Marshall Micajah Morris Mordecai Nehemiah
Owen Pennock Pusey Ralph Rees Sidney Smedley Solomon Truman Uriah Warner
Wilmer Ziba Zebulon Aaron Alban Baldwin Chalkley Clarkson Cheyney Davis
Dillwyn Edmund Eber Ephraim Harvey Howard Jeremiah Lukens Milton Norris Oliver
Othniel Preston Ruben Sharpless Townsend Vincent Washington Wistar Yarnall
Clement Abel Ebenezer Elijah Ellwood Franklin Hampton Herman Horace Ira Jabez
Japheth Jared Lemuel Luke Mark Matthew Obadiah Oscar Paul Percival Phineas
Rowland Rufus Silas Stacy Thaddeus Timothy Wilson Zachariah Clarence Ernest
Harold Harry Herbert Raymond Russell Frank Arthur Edgar Elmer Chester Lester
Warren Willis
"""

FEMALE = """
Mary Sarah Hannah Elizabeth Ann Anna Martha Rebecca Rachel Susanna Phebe Lydia
Margaret Jane Esther Ruth Abigail Deborah Grace Alice Amy Beulah Catharine
Charity Dinah Edith Eleanor Ellen Emily Emma Gulielma Hester Jemima Keziah
Letitia Lucretia Lucy Mercy Miriam Naomi Patience Priscilla Prudence Sibilla
Susan Tacy Thomazine Mira Eliza Harriet Caroline Louisa Lavinia Malinda
Matilda Orpah Rhoda Sophia Tamar Agnes Amelia Anne Bertha Clara Cora Ella Elma
Ethel Eva Florence Frances Gertrude Helen Ida Isabella Josephine Laura Lillian
Mabel Marion Mildred Minerva Nancy Olive Pauline Rosanna Sallie Sara Sibyl
Stella Ada Adaline Alberta Annie Bessie Carrie Edna Elsie Fanny Georgiana
Hattie Hulda Jennie Julia Kate Lettie Lizzie Lottie Mattie Maud Minnie Nellie
Phoebe Rosa Sue Tillie Virginia Zillah Achsah Ascenath Cassandra Content
Elinor Experience Hephzibah Jael Lois Lowry Mahala Marcy Milcah Peninnah
Rachael Sabilla Sina Susannah Thamer Unity Urith Zipporah Evelyn Marian Alma
"""


DIRECTIONS = [("0.0", "1.0"), ("0.22495", "0.97437"), ("0.0", "-1.0")]
DIRS = [(float(s), float(c)) for s, c in DIRECTIONS]

ROWS = [
    (0, 204, 2), (0, 156, 2), (0, 84, 0), (0, 156, 0), (0, 348, 0),
    (0, 444, 0), (0, 636, 0), (0, 720, 0), (0, 912, 0), (0, 996, 0),
    (0, 1188, 0), (0, 1272, 0), (0, 1464, 0), (0, 1560, 0), (0, 1740, 0),
    (0, 1836, 0), (0, 2016, 0), (0, 2112, 0), (0, 2280, 0), (0, 348, 2),
    (2628, 732, 1), (2628, 1080, 1), (2628, 1188, 1), (2628, 1200, 1),
    (2628, 1308, 1), (2628, 1392, 1), (2628, 1476, 1), (2628, 1572, 1),
    (2628, 1668, 1), (2628, 1788, 1), (2628, 1824, 1), (2628, 1848, 1),
    (2628, 1932, 1), (2628, 1992, 1), (2628, 2100, 1), (2628, 2220, 1),
    (0, 444, 2), (0, 636, 2), (0, 720, 2), (0, 912, 2), (0, 996, 2),
    (0, 1188, 2), (0, 1272, 2), (0, 1464, 2), (0, 1560, 2), (0, 1740, 2),
    (0, 1836, 2), (0, 2016, 2), (0, 2112, 2), (0, 2280, 2), (0, 2508, 0),
    (0, 2688, 0), (0, 2772, 0), (0, 2952, 0), (0, 3024, 0), (0, 3264, 0),
    (4524, 3516, 1), (4428, 2928, 1), (5388, 3132, 1), (5376, 3216, 1),
    (5352, 3492, 1), (2784, 2664, 1), (2820, 2796, 1), (2688, 2928, 1),
    (2616, 3012, 1), (2952, 3240, 1), (2892, 3420, 1), (2868, 3576, 1),
    (2736, 3708, 1), (2640, 3780, 1), (2604, 3852, 1), (2592, 4032, 1),
    (3300, 3432, 1), (3084, 3624, 1), (3420, 3804, 1), (3624, 3816, 1),
    (3384, 3984, 1), (3876, 3408, 1), (4068, 3792, 1), (3984, 4032, 1),
    (4308, 4188, 1), (4188, 4248, 1), (4272, 4356, 1), (4236, 4536, 1),
    (4872, 4620, 1), (4692, 4656, 1),
]

N_STONES = 1697
N_SIZED = 1381
N_PEOPLE = 2387
N_NO_STONE = 409
MAX_NUMBER = 2390
POS_MIN, POS_MAX = -1464, 2844
MAX_W, MAX_D = 60, 37
X_MIN, X_MAX, Y_MIN, Y_MAX = -1800, 5499, 0, 5962
DICT_SIZES = {
    "FamilyNames": 541, "GivenNames": 477, "NameAdditions": 364,
    "MonthTexts": 72, "DayTexts": 57, "YearTexts": 236, "FullDates": 877,
    "Inscriptions": 415, "NoteTexts": 43,
}
MAX_INSCRIPTION, MAX_NOTE = 182, 46
PLACEHOLDER_FAMILIES = ["(date only)", "(illegible)", "???"]
LANDMARK_SIZES = [
    ("MeetingHouse", 10), ("Garage", 4), ("StoneWall", 6), ("IronFence", 4),
    ("PicketFence", 4), ("Driveway1", 6), ("Driveway2", 12),
    ("Driveway3", 15), ("Driveway4", 17), ("Driveway5", 9), ("Driveway6", 8),
]
LABEL_LEN = 84

HEADERS = {
    "directions.tsv": "index\tsine\tcosine",
    "rows.tsv": "row\tx0\ty0\tdirection",
    "stones.tsv": "key\trow\twidth\tdepth\tposition\tfamily1\tfamily2\tfamily3",
    "people.tsv": "number\tfamily\tgiven\taddition\tbirth_month\tbirth_day\t"
                  "birth_year\tdeath_month\tdeath_day\tdeath_year\tburial_date\t"
                  "inscription\tnote\tstone",
    "landmarks.tsv": "landmark\tx\ty",
}

# ----------------------------------------------------------------------------
# Geometry, as the viewer computes it

def row_point(row, along, across):
    x0, y0, d = ROWS[row]
    s, c = DIRS[d]
    return (x0 + along * c - across * s, y0 + along * s + across * c)


def stone_corners(row, w, dp, pos):
    if w and dp:
        hw, hd = w // 2, dp // 2
        return [row_point(row, pos + hw, hd), row_point(row, pos + hw, -hd),
                row_point(row, pos - hw, -hd), row_point(row, pos - hw, hd)]
    x, y = row_point(row, pos, 0)
    return [(x - 3, y - 3), (x + 3, y - 3), (x + 3, y + 3), (x - 3, y + 3)]


def grown_outline(row, w, dp, pos, m):
    """The outline pushed out by m on every side: keeps a gap when placing."""
    if w and dp:
        hw, hd = w // 2 + m, dp // 2 + m
        return [row_point(row, pos + hw, hd), row_point(row, pos + hw, -hd),
                row_point(row, pos - hw, -hd), row_point(row, pos - hw, hd)]
    x, y = row_point(row, pos, 0)
    r = 3 + m
    return [(x - r, y - r), (x + r, y - r), (x + r, y + r), (x - r, y + r)]


def label_box(row, w, dp, pos, length=LABEL_LEN, lines=1):
    """Rough survey rectangle (x0, y0, x1, y1) of a stone's name label: it
    starts a stone depth beyond the centre toward +Y and hangs toward -X."""
    x, y = row_point(row, pos, 0)
    tall = 14 * lines
    if w and dp:
        return (x + w / 2 - max(w, tall) - 10, y + dp, x + w / 2, y + dp + length)
    return (x + 1.5 - tall, y + 6, x + 1.5, y + 6 + length)


def rect_poly(r):
    x0, y0, x1, y1 = r
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def bbox(poly):
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    return (min(xs), min(ys), max(xs), max(ys))


def boxes_meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def _segments_cross(p1, p2, q1, q2):
    """Proper crossing of two segments (touching at an end does not count)."""
    d1 = _cross(q1, q2, p1)
    d2 = _cross(q1, q2, p2)
    d3 = _cross(p1, p2, q1)
    d4 = _cross(p1, p2, q2)
    eps = 1e-9
    return (((d1 > eps and d2 < -eps) or (d1 < -eps and d2 > eps)) and
            ((d3 > eps and d4 < -eps) or (d3 < -eps and d4 > eps)))


def point_in_poly(p, poly):
    """Strictly inside (even-odd rule)."""
    x, y = p
    inside = False
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        if (ay > y) != (by > y):
            xi = ax + (y - ay) * (bx - ax) / (by - ay)
            if xi > x:
                inside = not inside
    return inside


def convex_overlap(a, b):
    """Separating-axis test for two convex polygons: true when their
    interiors share area (touching edges do not count)."""
    for poly in (a, b):
        n = len(poly)
        for i in range(n):
            ex = poly[(i + 1) % n][0] - poly[i][0]
            ey = poly[(i + 1) % n][1] - poly[i][1]
            nx, ny = -ey, ex
            pa = [nx * p[0] + ny * p[1] for p in a]
            pb = [nx * p[0] + ny * p[1] for p in b]
            tol = 1e-9 * (abs(nx) + abs(ny)) * 10000
            if max(pa) <= min(pb) + tol or max(pb) <= min(pa) + tol:
                return False
    return True


def polys_meet(a, b):
    """General simple polygons: edges cross, or one lies in the other."""
    if not boxes_meet(bbox(a), bbox(b)):
        return False
    na, nb = len(a), len(b)
    for i in range(na):
        for j in range(nb):
            if _segments_cross(a[i], a[(i + 1) % na], b[j], b[(j + 1) % nb]):
                return True
    cx = sum(p[0] for p in a) / na
    cy = sum(p[1] for p in a) / na
    if point_in_poly((cx, cy), b) or any(point_in_poly(p, b) for p in a):
        return True
    cx = sum(p[0] for p in b) / nb
    cy = sum(p[1] for p in b) / nb
    return point_in_poly((cx, cy), a) or any(point_in_poly(p, a) for p in b)


class Grid:
    """Buckets boxes by cell so neighbours are found quickly."""

    def __init__(self, cell=160):
        self.cell = cell
        self.cells = defaultdict(list)

    def _keys(self, box):
        c = self.cell
        for i in range(int(math.floor(box[0] / c)), int(math.floor(box[2] / c)) + 1):
            for j in range(int(math.floor(box[1] / c)), int(math.floor(box[3] / c)) + 1):
                yield (i, j)

    def add(self, box, item):
        for k in self._keys(box):
            self.cells[k].append(item)

    def near(self, box):
        seen = set()
        for k in self._keys(box):
            for item in self.cells.get(k, ()):
                if id(item) not in seen:
                    seen.add(id(item))
                    yield item


# ----------------------------------------------------------------------------
# Landmarks

def band(line, half, cap=False):
    """A thin polygon round a polyline: out along its left side and back
    along its right side, mitred at the bends; an optional blunt point
    before the first vertex."""
    n = len(line)
    normals = []
    for i in range(n - 1):
        dx = line[i + 1][0] - line[i][0]
        dy = line[i + 1][1] - line[i][1]
        ln = math.hypot(dx, dy)
        normals.append((-dy / ln, dx / ln))
    left, right = [], []
    for i in range(n):
        if i == 0:
            nx, ny = normals[0]
            k = 1.0
        elif i == n - 1:
            nx, ny = normals[-1]
            k = 1.0
        else:
            ax, ay = normals[i - 1]
            bx, by = normals[i]
            nx, ny = ax + bx, ay + by
            ln = math.hypot(nx, ny)
            nx, ny = nx / ln, ny / ln
            k = 1.0 / max(0.5, nx * ax + ny * ay)
        x, y = line[i]
        left.append((round(x + nx * half * k), round(y + ny * half * k)))
        right.append((round(x - nx * half * k), round(y - ny * half * k)))
    pts = left + right[::-1]
    if cap:
        dx = line[1][0] - line[0][0]
        dy = line[1][1] - line[0][1]
        ln = math.hypot(dx, dy)
        x, y = line[0]
        pts.append((round(x - dx / ln * half * 0.8), round(y - dy / ln * half * 0.8)))
    return pts


def uv_to_xy(u, v):
    """The frame of the slanted blocks: u along direction 1 from row 20's
    origin, v across it."""
    s, c = DIRS[1]
    return (2628 + u * c - v * s, 732 + u * s + v * c)


def make_landmarks():
    lm = {}
    lm["MeetingHouse"] = [(200, 4300), (900, 4300), (900, 4780), (620, 4780),
                          (620, 4860), (480, 4860), (480, 4780), (340, 4780),
                          (340, 4680), (200, 4680)]
    lm["Garage"] = [(2424, 2208), (2688, 2208), (2688, 2424), (2424, 2424)]
    lm["StoneWall"] = band([(-1640, 3443), (2443, 3443), (2443, 4088)], 3)
    lm["IronFence"] = [(2496, 4104), (3107, 4318), (3107, 4321), (2496, 4107)]
    lm["PicketFence"] = [(3124, 4327), (5499, 5172), (5499, 5176), (3124, 4331)]
    lm["Driveway1"] = [(0, 0), (-1800, 0), (-1800, 104), (-1150, 108),
                       (-520, 104), (-40, 92)]
    lm["Driveway2"] = band([(2550, 0), (2548, 420), (2553, 980), (2549, 1520),
                            (2551, 1940), (2556, 2230)], 48)
    lane = [uv_to_xy(u, v) for u, v in
            [(380, 1633), (800, 1630), (1250, 1636), (1700, 1631),
             (2200, 1634), (2700, 1630), (3170, 1633)]]
    lm["Driveway3"] = band(lane, 44, cap=True)
    lm["Driveway4"] = band([(550, 4900), (575, 5120), (640, 5330), (720, 5500),
                            (790, 5640), (830, 5760), (845, 5860), (845, 5962)],
                           62, cap=True)
    lm["Driveway5"] = band([(-900, 4640), (-880, 4900), (-720, 5180),
                            (-360, 5400)], 55, cap=True)
    lm["Driveway6"] = [(0, 0), (-1800, 0), (-1800, 4600), (200, 4600),
                       (200, 4484), (-1684, 4484), (-1684, 118), (-210, 112)]
    return lm

# ----------------------------------------------------------------------------
# Stones

# Row stretches in position units.  The slanted rows of the newer ground share
# lines with their neighbours, so each owns only its own stretch of the line.
ROW_SPANS = {
    22: (40, 1330), 23: (1420, 2844), 30: (40, 1250), 31: (1350, 2844),
    35: (130, 2844),
    56: (0, 900), 57: (0, 580), 58: (-330, 40), 59: (-420, 50), 60: (-480, 60),
    61: (0, 2150), 62: (0, 2080), 63: (0, 2200), 64: (0, 1950), 65: (0, 900),
    66: (0, 2560), 67: (-300, 190), 68: (0, 1250), 69: (0, 730), 70: (0, 1580),
    71: (0, 2840), 72: (0, 2150), 73: (40, 2400), 74: (-500, 170),
    75: (30, 1850), 76: (40, 900), 77: (0, 620), 78: (0, 1400), 79: (40, 1480),
    80: (40, 1130), 81: (40, 1270), 82: (0, 1190), 83: (0, 440), 84: (0, 560),
    85: (30, 740),
}


def row_span(row):
    if row in ROW_SPANS:
        return ROW_SPANS[row]
    x0, y0, d = ROWS[row]
    if d == 2:
        return (40, 1620)
    if d == 1:
        return (40, 2844)
    if row >= 50:
        return (POS_MIN, 2440)
    return (40, 2440)


def stone_era(row, pos):
    """Rough year of burial: the old ground by the meeting lane first, then
    outward, the slanted ground last."""
    x0, y0, d = ROWS[row]
    if d == 2:
        return 1742 + 80 * pos / 1620 + 22 * y0 / 2280
    if d == 0 and row < 50:
        return 1765 + 55 * pos / 2440 + 35 * y0 / 2280
    if d == 0:
        return 1846 + 36 * (pos - POS_MIN) / (2440 - POS_MIN)
    if row <= 35:
        return 1832 + 62 * pos / 2844 + (row - 20) * 1.5
    s, c = DIRS[1]
    u = (x0 - 2628) * c + (y0 - 732) * s + pos
    return 1872 + 52 * u / 3400


def pick_size(rng, era):
    """Width and depth of a stone, after the fashion of its time; (0, 0) for
    a grave without a stone."""
    bare = 0.42 if era < 1790 else 0.30 if era < 1830 else 0.15 if era < 1860 else 0.07
    if rng.random() < bare:
        return (0, 0)
    r = rng.random()
    if era < 1850:
        if r < 0.85:
            return (rng.randint(10, 20), rng.randint(3, 6))
        if r < 0.97:
            return (rng.randint(18, 28), rng.randint(5, 9))
        return (rng.randint(26, 40), rng.randint(12, 24))
    if r < 0.62:
        return (rng.randint(14, 26), rng.randint(4, 8))
    if r < 0.90:
        return (rng.randint(22, 34), rng.randint(6, 12))
    if r < 0.985:
        return (rng.randint(30, 46), rng.randint(10, 22))
    return (rng.randint(40, MAX_W), rng.randint(18, MAX_D))


class Stone:
    __slots__ = ("row", "w", "d", "pos", "forced", "outline", "box", "label",
                 "era", "key", "f1", "f2", "f3", "people")

    def __init__(self, row, w, d, pos, forced=False):
        self.row, self.w, self.d, self.pos, self.forced = row, w, d, pos, forced
        self.outline = stone_corners(row, w, d, pos)
        self.box = bbox(self.outline)
        self.label = rect_poly(label_box(row, w, d, pos))
        self.era = stone_era(row, pos)
        self.f1 = self.f2 = self.f3 = ""
        self.people = []


class Layout:
    GAP = 6          # between stone outlines
    CLEAR = 10       # between a stone and a landmark

    def __init__(self, landmarks):
        self.stones = []
        self.grid = Grid()
        self.landmarks = [(bbox(p), p) for p in landmarks.values()]

    def fits(self, st):
        grown = grown_outline(st.row, st.w, st.d, st.pos, self.GAP)
        gb = bbox(grown)
        if gb[0] < X_MIN + 20 or gb[2] > X_MAX - 20 or gb[1] < Y_MIN + 20 or gb[3] > Y_MAX - 20:
            return False
        lb = bbox(st.label)
        probe = (min(gb[0], lb[0]), min(gb[1], lb[1]), max(gb[2], lb[2]), max(gb[3], lb[3]))
        for other in self.grid.near(probe):
            if boxes_meet(gb, other.box) and convex_overlap(grown, other.outline):
                return False
            if boxes_meet(st.box, bbox(other.label)) and convex_overlap(st.outline, other.label):
                return False
            if boxes_meet(lb, other.box) and convex_overlap(st.label, other.outline):
                return False
        clear = grown_outline(st.row, st.w, st.d, st.pos, self.CLEAR)
        cb = bbox(clear)
        for lbox, poly in self.landmarks:
            if boxes_meet(cb, lbox) and polys_meet(clear, poly):
                return False
        return True

    def add(self, st):
        self.stones.append(st)
        lb = bbox(st.label)
        self.grid.add((min(st.box[0], lb[0]), min(st.box[1], lb[1]),
                       max(st.box[2], lb[2]), max(st.box[3], lb[3])), st)

    def fill_row(self, rng, row, spread):
        lo, hi = row_span(row)
        pos = lo + rng.randint(0, 14)
        prev_half = 0
        placed = 0
        while pos <= hi:
            era = stone_era(row, pos)
            w, d = pick_size(rng, era)
            half = w // 2 if w else 3
            st = None
            for size in ((w, d), (0, 0)):
                cand = Stone(row, size[0], size[1], pos)
                if self.fits(cand):
                    st = cand
                    break
            if st is None:
                pos += 9
                continue
            self.add(st)
            placed += 1
            prev_half = st.w // 2 if st.w else 3
            step = rng.triangular(44, 110, 54) * spread
            if rng.random() < 0.03:
                step += rng.randint(90, 260)
            pos += int(max(step, prev_half + 22 + rng.randint(0, 10)))
        return placed


def build_layout(rng, landmarks, spread):
    lay = Layout(landmarks)
    for st in (Stone(20, MAX_W, MAX_D, POS_MAX, True), Stone(55, 18, 6, POS_MIN, True)):
        if not lay.fits(st):
            raise SystemExit("gendata: a fixed stone does not fit the plan")
        lay.add(st)
    order = sorted(range(len(ROWS)), key=lambda r: (row_span(r)[1] - row_span(r)[0], r))
    for row in order:
        lay.fill_row(rng, row, spread)
    return lay

# ----------------------------------------------------------------------------
# Texts

MODERN = set("""Clarence Ernest Harold Harry Herbert Raymond Russell Frank Arthur
Edgar Elmer Chester Lester Warren Willis Oscar Bertha Clara Cora Ella Elma Ethel
Eva Florence Gertrude Ida Lillian Mabel Mildred Pauline Stella Ada Alberta
Annie Bessie Carrie Edna Elsie Hattie Jennie Lettie Lizzie Lottie Mattie Maud
Minnie Nellie Tillie Evelyn Marian Alma Josephine Virginia Georgiana Sallie
Kate Fanny Sue Rosa Julia Helen Marion Olive Laura""".split())

ABBREV_MALE = ["Wm.", "Jno.", "Thos.", "Jos.", "Saml.", "Benj.", "Geo.", "Chas.",
               "Jas.", "Robt.", "Richd.", "Edwd.", "Danl.", "Nathl."]
ABBREV_FEMALE = ["Eliz.", "Margt.", "Hanh.", "Sus."]
DOUBLE_FEMALE = ["Mary Ann", "Sarah Ann", "Sarah Jane", "Anna Mary", "Hannah Maria",
                 "Rebecca Jane", "Martha Ann", "Elizabeth Ann", "Mary Emma",
                 "Ella May", "Lydia Ann", "Phebe Ann", "Mary Jane", "Emma Louisa",
                 "Ruth Anna", "Mary Ellen", "Susan Jane", "Alice Ann", "Esther Ann",
                 "Hannah Ann"]
DOUBLE_MALE = ["John Henry", "William Henry", "James Edward", "Charles Henry",
               "Joseph Warner", "Jesse Green", "Thomas Ellis", "Samuel Moore"]
INFANT_GIVEN = ["Infant", "Infant Son", "Infant Dau.", "Baby"]
INITIALS = "ABCDEFGHIJLMNPRSTW"

MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July",
               "August", "September", "October", "November", "December"]
MONTH_ABBREV = {1: ["Jany", "Jan."], 2: ["Feby"], 3: ["Mar."], 4: ["Apl"],
                8: ["Aug."], 9: ["Sept"], 10: ["Oct."], 11: ["Nov."], 12: ["Dec."]}


def ordinal_month(k):
    return {1: "1st", 2: "2nd", 3: "3rd"}.get(k, "%dth" % k) + " Mo."


def ordinal_day(k):
    return {1: "1st", 2: "2d", 3: "3d", 21: "21st", 22: "22nd", 23: "23d"}.get(k, "%dth" % k)


def month_forms(k, old):
    if old:
        return [ordinal_month(k), "%d Mo." % k, "%d mo" % k, "%d" % k]
    return [MONTH_NAMES[k - 1]] + MONTH_ABBREV.get(k, []) + ["%d" % k]


def month_number(text):
    """Month number of a month text, or None when it cannot be read."""
    if text in MONTH_NAMES:
        return MONTH_NAMES.index(text) + 1
    for k, forms in MONTH_ABBREV.items():
        if text in forms:
            return k
    head = text.split(" ")[0]
    digits = "".join(ch for ch in head if ch.isdigit())
    if digits and head[:len(digits)] == digits:
        return int(digits)
    return None


def day_number(text):
    digits = ""
    for ch in text:
        if ch.isdigit():
            digits += ch
        else:
            break
    return int(digits) if digits else None


ALL_MONTH_TEXTS = sorted(set(
    [t for k in range(1, 13) for t in month_forms(k, True) + month_forms(k, False)] + ["???"]))
ALL_DAY_TEXTS = sorted(set(["%d" % k for k in range(1, 32)] +
                           [ordinal_day(k) for k in range(1, 24)] + ["?", "??"]))
YEAR_FIRST, YEAR_LAST = 1709, 1930
PARTIAL_YEARS = ["????", "17??", "172?", "175?", "177?", "178?", "18??", "180?",
                 "181?", "183?", "186?", "19__", "190?"]


def partial_matches(text, year):
    if text == "????":
        return True
    pat = text.replace("_", "?")
    return all(a == "?" or a == b for a, b in zip(pat, str(year)))


SEASONS = ["Spring", "Summer", "Fall", "Winter"]

NOTES = [
    # (text, test on the person); a test sees birth and death years (None
    # when unknown)
    ("Removed to Ohio", lambda b, d: True),
    ("Age 3 yrs", lambda b, d: b is not None and d is not None and d - b == 3),
    ("Disowned 1822", lambda b, d: (b or 0) <= 1802 and (d or 1900) >= 1822),
    ("Reinterred from Old Ground", lambda b, d: (d or 0) < 1800),
    ("Stone broken", lambda b, d: True),
    ("Stone illegible", lambda b, d: True),
    ("Stone sunk", lambda b, d: True),
    ("Footstone only", lambda b, d: True),
    ("Stone lying flat", lambda b, d: True),
    ("Stone reset 1911", lambda b, d: (d or 0) < 1911),
    ("Twin", lambda b, d: True),
    ("Died at sea", lambda b, d: True),
    ("Died in Philadelphia", lambda b, d: True),
    ("Removed to Indiana", lambda b, d: True),
    ("Came from Marlow Hill Meeting", lambda b, d: True),
    ("Not a member", lambda b, d: True),
    ("Married out of meeting", lambda b, d: True),
    ("Recorded minister", lambda b, d: True),
    ("Elder", lambda b, d: True),
    ("Overseer of the meeting", lambda b, d: True),
    ("Schoolmaster", lambda b, d: True),
    ("Miller at Tarnwick Mill", lambda b, d: True),
    ("Died of consumption", lambda b, d: True),
    ("Died of smallpox", lambda b, d: (d or 0) < 1880),
    ("Drowned in the mill race", lambda b, d: True),
    ("Killed by fall from horse", lambda b, d: True),
    ("Burial record only", lambda b, d: True),
    ("No stone found", lambda b, d: True),
    ("Grave located by probing", lambda b, d: True),
    ("Date from family Bible", lambda b, d: True),
    ("Dates from meeting minutes", lambda b, d: True),
    ("Same grave as mother", lambda b, d: True),
    ("Buried with husband", lambda b, d: True),
    ("Widow", lambda b, d: True),
    ("Stillborn", lambda b, d: True),
    ("Age 84 yrs", lambda b, d: b is not None and d is not None and d - b == 84),
    ("Aged 6 mos", lambda b, d: b is not None and d is not None and d - b <= 1),
    ("Removed to Canada 1815", lambda b, d: (b or 0) <= 1797 and (d or 1900) >= 1815),
    ("Disowned for marrying out 1843", lambda b, d: (b or 0) <= 1823 and (d or 1900) >= 1843),
    ("Reinterred here 1868", lambda b, d: (d or 0) < 1868),
    ("Stone moved from Old Ground when lane was made", lambda b, d: (d or 0) < 1840),
    ("Name cut on father's stone", lambda b, d: True),
]

GENERIC_INSCRIPTIONS = [
    "Blessed are the pure in heart, for they shall see God.",
    "Gone but not forgotten",
    "Asleep in Jesus",
    "At Rest",
    "Rest in peace",
    "In God we trust",
    "Thy will be done",
    "Gone home",
    "Peace, perfect peace",
    "He giveth his beloved sleep.",
    "Not lost, but gone before",
    "Blessed are the dead which die in the Lord.",
    "Blessed are the peacemakers, for they shall be called the children of God.",
    "Blessed are the meek, for they shall inherit the earth.",
    "Blessed are they that mourn, for they shall be comforted.",
    "The memory of the just is blessed.",
    "Mark the perfect man, and behold the upright: for the end of that man is peace.",
    "Suffer little children to come unto me.",
    "Of such is the kingdom of heaven.",
    "Budded on earth to bloom in heaven",
    "Our darling",
    "Our baby",
    "Safe in the arms of Jesus",
    "Sleep on, dear mother, and take thy rest.",
    "Father, thy work is done.",
    "Mother, thou art gone to rest.",
    "She hath done what she could.",
    "Her children arise up and call her blessed.",
    "He was a man of peace.",
    "Well done, good and faithful servant.",
    "I know that my redeemer liveth.",
    "The Lord is my shepherd; I shall not want.",
    "Into thy hands I commend my spirit.",
    "For I am persuaded that neither death nor life shall separate us from the love of God.",
    "There is no death; what seems so is transition.",
    "Dearest sister, thou hast left us.",
    "A loving wife, a mother dear, a faithful friend lies buried here.",
    "Remember me as you pass by; as you are now, so once was I.",
    "Weep not for me.",
    "Not my will, but thine, be done.",
    "Until the day break, and the shadows flee away.",
    "Waiting for the morning",
    "The righteous hath hope in his death.",
    "In quietness and in confidence shall be your strength.",
    "Be still, and know that I am God.",
    "The Lord gave, and the Lord hath taken away.",
    "Her end was peace.",
    "His end was peace.",
    "Faithful unto death",
    "Love never faileth.",
    "Light of the world, shine upon us.",
    "Absent from the body, present with the Lord.",
    "There remaineth a rest to the people of God.",
    "We shall meet again.",
    "Our loss is her gain.",
    "Our loss is his gain.",
    "Beloved in life, lamented in death",
    "Them also which sleep in Jesus will God bring with him.",
    "A precious one from us has gone.",
    "Earth has no sorrow that heaven cannot heal.",
    "Dust to dust",
    "Here lies a friend to all",
    "Of such is the kingdom",
    "Too sweet for earth, God took her home.",
    "Too pure for earth, God took him home.",
    "A little while and ye shall see me.",
    "So he giveth his beloved sleep.",
    "Gone to a brighter home",
    "In the midst of life we are in death.",
    "Her life was gentle.",
    "An honest man, the noblest work of God",
    "Mizpah",
    "Reunited",
    "Together forever",
    "Erected by her children",
    "Erected by his children",
    "In loving remembrance",
    "Gone home to rest",
    "Asleep",
    "Resting",
    "Sweetly resting",
    "Lord, remember me.",
    "Lo, I am with you alway.",
    "Jesus wept.",
    "The pure in heart shall see God.",
    "Let me die the death of the righteous, and let my last end be like his.",
    "Precious in the sight of the Lord is the death of his saints.",
    "Walk in the light.",
    "Mind the light within.",
    "Be ye therefore ready also.",
    "Life's work well done; now comes rest.",
    "Dearest father, thou hast left us; here thy loss we deeply feel. "
    "But 'tis God that hath bereft us; he can all our sorrows heal.",
    "Farewell, dear wife, my life is past; my love to you so long did last. "
    "Now for me no sorrow take, but love my children for my sake.",
    "Sleep on, sweet babe, and take thy rest; God called thee home, he thought it best.",
    "This lovely bud so young and fair, called hence by early doom, just came to "
    "show how sweet a flower in paradise would bloom.",
    "Friend after friend departs; who hath not lost a friend? There is no union "
    "here of hearts that finds not here an end.",
    "Farewell, my friends, dry up your tears; I must lie here till Christ appears. "
    "And when He comes I hope to have a joyful rising from the grave, and dwell "
    "with Him for ever more. Amen.",
]

NAME_REMARKS = [", Jr.", ", Sr.", ", 2nd", ", 3rd", ", Esq.", ", M.D.", "(infant)",
                "(infant son)", "(infant dau.)", "(twin)", "(stillborn)", "& Wife",
                "& Husband", "& Infant", "& Son", "& Dau.", "(widow)", "(minister)",
                "(a stranger)", "(teacher)", "(elder)", "(spinster)", "(aged)",
                "(minor)", "(infant twins)"]

# ----------------------------------------------------------------------------
# People

N_NONEMPTY_STONES = 1440
N_GUESTS = 10          # stones that carry a second family on their label
N_FAMILY3 = 36


def pool(text):
    return text.split()


def family_sizes(n_fam, total):
    w = [1.0 / (i + 4) ** 0.9 for i in range(n_fam)]
    lo, hi = 1.0, float(total) * 4
    for _ in range(100):
        a = (lo + hi) / 2
        s = sum(max(1, int(a * x)) for x in w)
        if s > total:
            hi = a
        else:
            lo = a
    sizes = [max(1, int(lo * x)) for x in w]
    i = 0
    while sum(sizes) < total:
        sizes[i % 40] += 1
        i += 1
    return sizes


def valid_day(rng, m, y):
    dim = [31, 29 if y % 4 == 0 and (y % 100 or y % 400 == 0) else 28, 31, 30, 31,
           30, 31, 31, 30, 31, 30, 31][m - 1]
    return rng.randint(1, dim), dim


class Person:
    def __init__(self, fam, sex, era, role):
        self.fam, self.sex, self.era, self.role = fam, sex, era, role
        self.given = ""
        self.add = ""
        self.by = self.bm = self.bd = None
        self.dy = self.dm = self.dd = None
        self.bknow = self.dknow = "full"
        self.t = {}
        self.burial = ""
        self.ins = ""
        self.note = ""
        self.stone = None
        self.number = 0
        self.group = None

    @property
    def old(self):
        return (self.dy or self.era) < 1830


def clamp_year(y, lo, hi):
    return max(lo, min(hi, int(round(y))))


def make_dates(rng, p, death, age):
    dy = clamp_year(death, 1738, YEAR_LAST)
    by = dy - age
    if by < YEAR_FIRST:
        by = YEAR_FIRST + rng.randint(0, 6)
        dy = max(dy, by)
    p.dy, p.by = dy, by
    p.dm = rng.randint(1, 12)
    p.dd, _ = valid_day(rng, p.dm, dy)
    p.bm = rng.randint(1, 12)
    p.bd, _ = valid_day(rng, p.bm, by)
    if (p.by, p.bm, p.bd) > (p.dy, p.dm, p.dd):
        p.bm, p.bd = p.dm, max(1, p.dd - rng.randint(0, p.dd - 1))
        if by == dy and p.bm > p.dm:
            p.bm = p.dm


def adult_age(rng):
    return int(min(98, max(18, rng.gauss(64, 15))))


def fill_group(rng, fam, size, era):
    """The people of one grave: a couple first, then their children."""
    people = []
    if size == 1:
        r = rng.random()
        role = "man" if r < 0.38 else "woman" if r < 0.76 else "child" if r < 0.87 else "infant"
        roles = [role]
    else:
        roles = ["man", "woman"] + [rng.choice(["child", "infant", "infant", "grown"])
                                    for _ in range(size - 2)]
    for role in roles:
        sex = {"man": "m", "woman": "f"}.get(role, rng.choice("mf"))
        people.append(Person(fam, sex, era, role))
    head = None
    for p in people:
        if p.role in ("man", "woman"):
            make_dates(rng, p, era + rng.gauss(0, 7), adult_age(rng))
            head = head or p
        elif p.role == "grown":
            make_dates(rng, p, era + rng.gauss(14, 10), adult_age(rng) - 10)
        else:
            if head is not None:
                birth = head.by + rng.randint(21, 44)
                birth = min(birth, YEAR_LAST - 1)
            else:
                birth = era + rng.gauss(0, 6)
            age = rng.randint(0, 1) if p.role == "infant" else rng.randint(2, 16)
            make_dates(rng, p, birth + age, age)
    return people


def choose_known(rng, p):
    old = (p.dy or p.era) < 1800
    r = rng.random()
    p.bknow = "none" if r < (0.30 if old else 0.13) else "year" if r < (0.50 if old else 0.28) else "full"
    r = rng.random()
    p.dknow = "none" if r < 0.03 else "year" if r < 0.12 else "full"
    if p.role == "infant" and p.bknow == "none":
        p.bknow = "year"


def date_texts(rng, p):
    old = p.old
    t = p.t
    for which, know, y, m, d in (("b", p.bknow, p.by, p.bm, p.bd), ("d", p.dknow, p.dy, p.dm, p.dd)):
        if know == "none":
            t[which + "m"] = t[which + "d"] = t[which + "y"] = ""
            continue
        t[which + "y"] = str(y)
        if know == "year":
            t[which + "m"] = t[which + "d"] = ""
            continue
        forms = month_forms(m, old)
        if old:
            t[which + "m"] = rng.choices(forms, [35, 25, 20, 20])[0]
        else:
            t[which + "m"] = rng.choices(forms, [50] + [20] * (len(forms) - 2) + [25])[0]
        ordinal_ok = d <= 23
        if ordinal_ok and rng.random() < (0.5 if old else 0.05):
            t[which + "d"] = ordinal_day(d)
        else:
            t[which + "d"] = str(d)


def burial_candidate(rng, p):
    if p.dknow == "full":
        y, m, d = p.dy, p.dm, p.dd
        for _ in range(rng.choice([1, 2, 2, 3, 3, 4])):
            d += 1
            _, dim = valid_day(rng, m, y)
            if d > dim:
                d, m = 1, m + 1
                if m > 12:
                    m, y = 1, y + 1
        if y > YEAR_LAST:
            y, m, d = p.dy, p.dm, p.dd
        if rng.random() < 0.04:
            return "%02d/??/%04d" % (m, y)
        return "%02d/%02d/%04d" % (m, d, y)
    if p.dknow == "year":
        r = rng.random()
        if r < 0.12:
            if p.dy < 1810:
                return "abt %d" % p.dy
            return "%s %d" % (rng.choice(SEASONS), p.dy)
        return "??/??/%04d" % p.dy
    return "??/??/????"


INS_INFANT = ("babe", "baby", "bud", "little", "darling", "Of such", "Too ")
INS_WOMAN = ("wife", "mother", "She ", "Her ", "her ", "sister", "Mother")
INS_MAN = ("father", "Father", "He ", "His ", "his ", "man", "husband")


def ins_fits(text, p):
    if any(k in text for k in INS_INFANT):
        return p.role in ("infant", "child")
    if any(k in text for k in INS_WOMAN):
        return p.sex == "f" and p.role in ("woman", "grown")
    if any(k in text for k in INS_MAN):
        return p.sex == "m" and p.role in ("man", "grown")
    return p.role not in ("infant",)


def remark_fits(text, p):
    adult = p.role in ("man", "woman", "grown")
    if text in (", Esq.", ", M.D.", ", 2nd", ", 3rd", "& Wife"):
        return p.sex == "m" and adult
    if text in ("& Husband", "(widow)", "(spinster)", "& Infant"):
        return p.sex == "f" and adult
    if "infant" in text or text in ("(twin)", "(stillborn)"):
        return p.role == "infant"
    if text == "(minor)":
        return p.role == "child"
    if text in (", Jr.", ", Sr."):
        return False
    return adult


def build_people(rng, stones):
    names = pool(SURNAMES)
    rng.shuffle(names)
    fams = names[:537]
    sizes = family_sizes(537, N_PEOPLE - 11)
    slots = [f for f in range(537) for _ in range(sizes[f])]
    away = rng.sample(range(len(slots)), N_NO_STONE - 3 + N_GUESTS)
    guests = [slots[k] for k in away[:N_GUESTS]]
    nostone = [slots[k] for k in away[N_GUESTS:]]
    awayset = set(away)
    with_stone = Counter(slots[k] for k in range(len(slots)) if k not in awayset)

    groups = {f: [1] * n for f, n in with_stone.items()}
    big = max(groups, key=lambda f: len(groups[f]))
    groups[big] = [5] + groups[big][5:]
    total = sum(len(g) for g in groups.values())
    while total > N_NONEMPTY_STONES - 8:
        cands = [f for f in groups if len(groups[f]) > 1]
        f = rng.choices(cands, [len(groups[c]) - 1 for c in cands])[0]
        g = groups[f]
        i, j = rng.sample(range(len(g)), 2)
        s = g[i] + g[j]
        if s > 5 or (s > 2 and rng.random() < 0.55):
            continue
        g[i] = s
        del g[j]
        total -= 1

    chunks = []
    for f in sorted(groups):
        g = groups[f][:]
        rng.shuffle(g)
        while g:
            k = rng.randint(1, 6)
            chunks.append([(fams[f], s) for s in g[:k]])
            g = g[k:]
    rng.shuffle(chunks)
    for ph in ["(illegible)"] * 3 + ["(date only)"] * 2 + ["???"] * 2 + [""]:
        chunks.insert(rng.randint(0, len(chunks)), [(ph, 1)])
    graves = [g for c in chunks for g in c]
    assert len(graves) == N_NONEMPTY_STONES

    cand = [s for s in stones if not s.forced]
    empty = set()
    while len(empty) < N_STONES - N_NONEMPTY_STONES:
        s = rng.choices(cand, [1 if s.w else 3 for s in cand])[0]
        empty.add(id(s))
    people = []
    gi = 0
    for s in stones:
        if id(s) in empty:
            continue
        fam, size = graves[gi]
        gi += 1
        if fam in PLACEHOLDER_FAMILIES or fam == "":
            ps = [placeholder_person(rng, fam, s.era)]
        else:
            ps = fill_group(rng, fam, size, s.era)
            s.f1 = fam if rng.random() < (0.97 if s.w else 0.85) else ""
        for p in ps:
            p.stone = s
            p.group = ps
        s.people = ps
        people.extend(ps)

    # a married daughter or a widowed parent under another family's stone
    hosts = [s for s in stones if s.people and s.f1 and len(s.people) <= 4 and s.w and s.era > 1800]
    rng.shuffle(hosts)
    for gf in guests:
        s = next(h for h in hosts if h.f1 != fams[gf] and not h.f2)
        p = Person(fams[gf], "f", s.era, "woman")
        make_dates(rng, p, s.era + rng.gauss(3, 6), adult_age(rng))
        p.stone = s
        p.group = s.people
        s.people.append(p)
        s.f2 = fams[gf]
        people.append(p)

    fam_eras = defaultdict(list)
    for s in stones:
        for p in s.people:
            fam_eras[p.fam].append(s.era)
    for f in nostone:
        eras = fam_eras.get(fams[f])
        era = (rng.choice(eras) + rng.gauss(0, 15)) if eras else 1740 + 170 * rng.random() ** 1.5
        p = fill_group(rng, fams[f], 1, era)[0]
        p.group = [p]
        people.append(p)
    for ph in ["(illegible)", "(date only)", "???"]:
        people.append(placeholder_person(rng, ph, 1740 + 150 * rng.random()))
    # labels of stones without records, third family names
    prev = {}
    for s in stones:
        if s.people:
            prev[s.row] = s.f1
        elif s.row in prev and rng.random() < (0.6 if s.w else 0.15):
            s.f1 = prev[s.row]
    held = sorted(set(p.fam for p in people if p.fam not in PLACEHOLDER_FAMILIES and p.fam))
    for s in rng.sample([s for s in stones if s.people and s.f1 and s.w and not s.f2], N_FAMILY3):
        s.f3 = rng.choice([f for f in held if f != s.f1])

    for p in people:
        if p.fam and p.fam not in PLACEHOLDER_FAMILIES and not p.t:
            choose_known(rng, p)
            date_texts(rng, p)
    name_people(rng, people, fams)
    add_additions(rng, people, fams)
    add_notes(rng, people)
    cover_years(rng, people)
    cover_months_days(rng, people)
    add_burials(rng, people)
    add_inscriptions(rng, people)
    number_people(rng, people)
    # last, so every draw before it (and so every other figure) stays the same
    wear_dates(rng, people)
    return people


def placeholder_person(rng, fam, era):
    p = Person(fam, rng.choice("mf"), era, "man")
    make_dates(rng, p, era, adult_age(rng))
    p.placeholder = True
    t = p.t
    for k in ("bm", "bd", "by", "dm", "dd", "dy"):
        t[k] = ""
    p.bknow = "none"
    if fam == "(illegible)":
        p.given = "(illegible)"
        p.dknow = "none"
        t["dy"] = rng.choice(["????", "18??", "17??"])
        p.dy = None
    elif fam == "(date only)":
        p.given = ""
        p.dknow = "full"
        p.by = None
        date_texts_death_only(rng, p)
    elif fam == "???":
        p.given = rng.choice(["?", "???", "Mary", "John"])
        p.dknow = "year"
        p.by = None
        t["dy"] = str(p.dy)
    else:
        p.given = "Infant"
        p.role = "infant"
        p.add = "(a stranger)"
        p.dknow = "full"
        p.by = None
        date_texts_death_only(rng, p)
    return p


def date_texts_death_only(rng, p):
    save = p.bknow
    p.bknow = "none"
    date_texts(rng, p)
    p.bknow = save


def given_pool(rng):
    male = pool(MALE)
    female = pool(FEMALE)
    out = []          # (name, sex, weight, kind)
    for i, n in enumerate(male):
        out.append((n, "m", 1.0 / (i + 2), "modern" if n in MODERN else "plain"))
    for i, n in enumerate(female):
        out.append((n, "f", 1.0 / (i + 2), "modern" if n in MODERN else "plain"))
    out += [(n, "m", 0.01, "abbrev") for n in ABBREV_MALE]
    out += [(n, "f", 0.01, "abbrev") for n in ABBREV_FEMALE]
    out += [(n, "f", 0.008, "middle") for n in DOUBLE_FEMALE]
    out += [(n, "m", 0.005, "middle") for n in DOUBLE_MALE]
    out += [(n, "i", 1.0, "infant") for n in INFANT_GIVEN]
    have = set(x[0] for x in out)
    need = DICT_SIZES["GivenNames"] - 1 - 3 - len(out)
    while need > 0:
        sex = rng.choice("mf")
        base = rng.choice((male if sex == "m" else female)[:30])
        n = "%s %s." % (base, rng.choice(INITIALS))
        if n not in have:
            have.add(n)
            out.append((n, sex, 0.004, "middle"))
            need -= 1
    return out


def given_fits(kind, sex, p):
    born = p.by if p.by is not None else (p.dy or p.era) - 40
    if kind == "infant":
        return p.role == "infant"
    if sex != p.sex:
        return False
    if kind == "modern":
        return born >= 1840
    if kind == "middle":
        return born >= 1825
    if kind == "abbrev":
        return (p.dy or p.era) < 1860 and p.role != "infant"
    return True


def name_people(rng, people, fams):
    gp = given_pool(rng)
    for p in people:
        if hasattr(p, "placeholder"):
            continue
        if p.role == "infant" and rng.random() < 0.3:
            opts = [x for x in gp if x[3] == "infant" and (x[0] != "Infant Son" or p.sex == "m")
                    and (x[0] != "Infant Dau." or p.sex == "f")]
        else:
            opts = [x for x in gp if x[3] != "infant" and given_fits(x[3], x[1], p)]
        p.given = rng.choices(opts, [x[2] for x in opts])[0][0]
    # sons named for their fathers
    for p in people:
        g = p.group
        if p.role == "grown" and p.sex == "m" and g[0] is not p and g[0].role == "man" and rng.random() < 0.3:
            p.given = g[0].given
            p.add = ", Jr."
            g[0].add = ", Sr."
    # a few whose given name could not be read
    plain = [p for p in people if not hasattr(p, "placeholder") and not p.add]
    for text, n in (("?", 3), ("???", 3), ("(illegible)", 3)):
        for p in rng.sample(plain, n):
            p.given = text
            plain.remove(p)
    # every name on the list is somebody's
    used = Counter(p.given for p in people)
    for name, sex, w, kind in gp:
        if used[name]:
            continue
        fit = [p for p in people if not hasattr(p, "placeholder") and not p.add
               and used[p.given] > 2 and p.given not in ("?", "???", "(illegible)")
               and given_fits(kind, sex, p)]
        p = rng.choice(fit)
        used[p.given] -= 1
        p.given = name
        used[name] += 1


def add_additions(rng, people, fams):
    target = DICT_SIZES["NameAdditions"] - 1
    used = set(p.add for p in people if p.add)
    free = [p for p in people if not p.add and not hasattr(p, "placeholder")
            and p.given not in ("?", "???", "(illegible)")]
    rng.shuffle(free)
    for text in NAME_REMARKS:
        if text in used:
            continue
        p = next(q for q in free if not q.add and remark_fits(text, q))
        p.add = text
        used.add(text)
    cands = []
    for p in free:
        if p.add:
            continue
        g = p.group
        head = g[0] if g[0] is not p and g[0].role == "man" else None
        wife = g[1] if len(g) > 1 and g[1] is not p and g[1].role == "woman" else None
        r = rng.random()
        text = None
        if p.role == "infant" and r < 0.55:
            if head and r < 0.3:
                text = "(%s of %s%s)" % ("son" if p.sex == "m" else "dau.", head.given,
                                         " & " + wife.given if wife else "")
            else:
                text = rng.choice(["(infant)", "(infant son)" if p.sex == "m" else "(infant dau.)"])
        elif p.role == "woman" and head and r < 0.3:
            text = "(%s of %s)" % ("widow" if (p.dy or 0) > (head.dy or 0) else "wife", head.given)
        elif p.role in ("child", "grown") and head and r < 0.2:
            text = "(%s of %s%s)" % ("son" if p.sex == "m" else "dau.", head.given,
                                     " & " + wife.given if wife and r < 0.1 else "")
        elif p.role in ("man", "woman", "grown") and (p.by or 0) >= 1790 and r < 0.12:
            text = rng.choice(fams) if r < 0.08 else rng.choice(["Ann", "Jane", "Maria", "Emma", "Louisa", "Ellen"]) \
                if p.sex == "f" else rng.choice(fams)
        if text:
            cands.append((p, text))
    for p, text in cands:
        if text in used or len(used) < target:
            p.add = text
            used.add(text)
    extra = [p for p in free if not p.add and p.role in ("man", "woman", "grown") and (p.by or 0) >= 1790]
    while len(used) < target:
        p = extra.pop()
        text = rng.choice(fams)
        if text not in used:
            p.add = text
            used.add(text)


def known_years(p):
    b = p.by if p.bknow != "none" and p.t.get("by", "").isdigit() else None
    d = p.dy if p.dknow != "none" and p.t.get("dy", "").isdigit() else None
    return b, d


def add_notes(rng, people):
    real = [p for p in people if not hasattr(p, "placeholder")]
    for text, test in NOTES:
        fit = [p for p in real if not p.note and test(*known_years(p))]
        if text == "Age 3 yrs" and not fit:
            fit = [p for p in real if p.role == "child" and p.bknow != "none" and p.dknow != "none"]
            p = rng.choice(fit)
            p.by = p.dy - 3
            p.t["by"] = str(p.by)
            fit = [p]
        if text == "Age 84 yrs" and not fit:
            fit = [p for p in real if p.role in ("man", "woman") and p.bknow != "none"
                   and p.dknow != "none" and p.dy - 84 >= YEAR_FIRST]
            p = rng.choice(fit)
            p.by = p.dy - 84
            p.t["by"] = str(p.by)
            fit = [p]
        if text in ("Stillborn", "Aged 6 mos"):
            fit = [p for p in fit if p.role == "infant"]
        if text in ("Widow", "Buried with husband"):
            fit = [p for p in fit if p.role == "woman"]
        rng.choice(fit).note = text
    general = [t for t, test in NOTES if test(None, None) and t not in ("Stillborn", "Widow", "Buried with husband", "Twin")]
    for p in real:
        if not p.note and rng.random() < 0.035:
            p.note = rng.choice(general)


def cover_years(rng, people):
    used = Counter()
    for p in people:
        for k in ("by", "dy"):
            if p.t.get(k):
                used[p.t[k]] += 1
    movable = [p for p in people if not hasattr(p, "placeholder") and p.bknow != "none"
               and p.role in ("man", "woman", "grown") and not p.note.startswith("Age")]
    for y in range(YEAR_FIRST, YEAR_LAST + 1):
        if used[str(y)]:
            continue
        for spread in (2, 5, 10, 20, 40):
            fit = [p for p in movable if abs(p.by - y) <= spread and used[p.t["by"]] > 1
                   and y < p.dy and (p.dknow == "none" or y < p.dy)]
            if fit:
                break
        p = rng.choice(fit)
        used[p.t["by"]] -= 1
        p.by = y
        p.t["by"] = str(y)
        used[str(y)] += 1
    for text in PARTIAL_YEARS:
        if used[text]:
            continue
        fit = [p for p in people if not hasattr(p, "placeholder") and p.dknow == "year"
               and p.t.get("dy", "").isdigit() and partial_matches(text, p.dy) and used[p.t["dy"]] > 1]
        if not fit:
            fit = [p for p in people if not hasattr(p, "placeholder") and p.bknow == "year"
                   and partial_matches(text, p.by) and used[p.t["by"]] > 1]
            p = rng.choice(fit)
            used[p.t["by"]] -= 1
            p.t["by"] = text
        else:
            p = rng.choice(fit)
            used[p.t["dy"]] -= 1
            p.t["dy"] = text
        used[text] += 1


def cover_months_days(rng, people):
    real = [p for p in people if not hasattr(p, "placeholder")]
    mused = Counter(p.t[k] for p in people for k in ("bm", "dm") if p.t.get(k))
    dused = Counter(p.t[k] for p in people for k in ("bd", "dd") if p.t.get(k))
    for text in ALL_MONTH_TEXTS:
        if mused[text]:
            continue
        if text == "???":
            fit = [(p, "dm") for p in real if p.dknow == "full" and mused[p.t["dm"]] > 1]
        else:
            k = month_number(text)
            fit = [(p, w + "m") for p in real for w, know, m in (("b", p.bknow, p.bm), ("d", p.dknow, p.dm))
                   if know == "full" and m == k and mused[p.t[w + "m"]] > 1
                   and text in month_forms(k, p.old)]
        p, f = rng.choice(fit)
        mused[p.t[f]] -= 1
        p.t[f] = text
        mused[text] += 1
    for text in ALL_DAY_TEXTS:
        if dused[text]:
            continue
        if text in ("?", "??"):
            fit = [(p, "dd") for p in real if p.dknow == "full" and dused[p.t["dd"]] > 1]
        else:
            k = day_number(text)
            fit = [(p, w + "d") for p in real for w, know, d in (("b", p.bknow, p.bd), ("d", p.dknow, p.dd))
                   if know == "full" and d == k and dused[p.t[w + "d"]] > 1]
        p, f = rng.choice(fit)
        dused[p.t[f]] -= 1
        p.t[f] = text
        dused[text] += 1


def add_burials(rng, people):
    target = DICT_SIZES["FullDates"] - 1
    order = sorted(people, key=lambda p: rng.random() + (0.7 if (p.dy or p.era) < 1790 else 0))
    used = set()
    for p in order:
        if not p.t.get("dy", "").isdigit() and p.dknow != "none":
            continue
        c = burial_candidate(rng, p) if p.dy is not None or p.dknow == "none" else "??/??/????"
        if c in used or len(used) < target:
            if c in used and c.startswith("??/??/") and rng.random() < 0.5:
                continue
            p.burial = c
            used.add(c)


def add_inscriptions(rng, people):
    target = DICT_SIZES["Inscriptions"] - 1
    real = [p for p in people if not hasattr(p, "placeholder") and p.stone is not None and p.stone.w
            and p.given not in ("?", "???", "(illegible)")]
    rng.shuffle(real)
    used = set()
    for text in GENERIC_INSCRIPTIONS:
        fit = [p for p in real if not p.ins and ins_fits(text, p) and (p.dy or p.era) >= 1830]
        p = fit[0]
        p.ins = text
        used.add(text)
    common = GENERIC_INSCRIPTIONS[:12]
    for p in real:
        if p.ins:
            continue
        era = p.dy or p.era
        chance = 0.03 if era < 1830 else 0.22 if era < 1880 else 0.32
        if rng.random() >= chance:
            continue
        g = p.group
        head = g[0] if g[0] is not p and g[0].role == "man" else None
        wife = g[1] if len(g) > 1 and g[1] is not p and g[1].role == "woman" else None
        if rng.random() < 0.5:
            if p.role == "woman" and head:
                text = "Wife of %s %s" % (head.given, head.fam)
            elif p.role in ("child", "infant", "grown") and head:
                text = "%s of %s%s %s" % ("Son" if p.sex == "m" else "Daughter", head.given,
                                          " & " + wife.given if wife else "", p.fam)
            else:
                text = "In memory of %s %s" % (p.given, p.fam)
            if text not in used and len(used) >= target:
                text = rng.choice([t for t in common if ins_fits(t, p)] or ["At Rest"])
        else:
            text = rng.choice([t for t in common if ins_fits(t, p)] or ["At Rest"])
        p.ins = text
        used.add(text)
    extra = [p for p in real if not p.ins]
    while len(used) < target:
        p = extra.pop()
        text = "In memory of %s %s" % (p.given, p.fam)
        if text not in used:
            p.ins = text
            used.add(text)


BLUR_BIRTH, BLUR_DEATH = 0.04, 0.03
DAY_ONLY = [("b", None), ("d", None), ("d", "?")]


def wear_dates(rng, people):
    """Days worn off some dates, month and year still legible, and a few
    dates of which only the day can be read.  A text is only taken from a
    person when someone else still writes it, so no dictionary shrinks."""
    used = {f: Counter(p.t[w + f] for p in people for w in "bd" if p.t.get(w + f)) for f in "mdy"}

    def take(p, key, text=""):
        used[key[1]][p.t[key]] -= 1
        p.t[key] = text
        if text:
            used[key[1]][text] += 1

    def spare(p, key):
        return used[key[1]][p.t[key]] > 1

    def full(p, w):
        m, d, y = p.t[w + "m"], p.t[w + "d"], p.t[w + "y"]
        return (y.isdigit() and "?" not in m and "?" not in d and
                month_number(m) is not None and day_number(d) is not None)

    real = [p for p in people if not hasattr(p, "placeholder") and not p.note]
    for w, share in (("b", BLUR_BIRTH), ("d", BLUR_DEATH)):
        recorded = sum(1 for p in people if any(p.t.get(w + f) for f in "mdy"))
        need = int(round(share * recorded))
        # the oldest stones have weathered most
        cands = sorted((p for p in real if full(p, w)),
                       key=lambda p: rng.random() * (0.5 if p.old else 1.0))
        for p in cands:
            if need == 0:
                break
            if spare(p, w + "d"):
                take(p, w + "d")
                need -= 1
    seen = set()
    for w, day in DAY_ONLY:
        cands = [p for p in real if full(p, w) and spare(p, w + "m") and spare(p, w + "y")
                 and (day is None or spare(p, w + "d")) and p.fam not in seen]
        p = rng.choice(cands)
        seen.add(p.fam)
        take(p, w + "m")
        take(p, w + "y")
        if day is not None:
            take(p, w + "d", day)


def number_people(rng, people):
    order = sorted(people, key=lambda p: (p.dy or p.era) + rng.gauss(0, 4))
    skip = set(rng.sample(range(2, MAX_NUMBER), MAX_NUMBER - N_PEOPLE))
    nums = [n for n in range(1, MAX_NUMBER + 1) if n not in skip]
    for p, n in zip(order, nums):
        p.number = n

# ----------------------------------------------------------------------------
# A picture of the plan, turned as the viewer shows it (survey Y to the
# right, survey X up), for judging the look by eye.  Plain PNG writer, so no
# imaging library is needed.

class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = bytearray(bytes(bg) * (w * h))

    def dot(self, x, y, col):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            i = 3 * (y * self.w + x)
            self.px[i:i + 3] = bytes(col)

    def polygon(self, pts, col):
        ys = [p[1] for p in pts]
        n = len(pts)
        for y in range(max(0, int(min(ys))), min(self.h - 1, int(max(ys))) + 1):
            yc = y + 0.5
            xs = []
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % n]
                if (ay > yc) != (by > yc):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(max(0, int(round(a))), min(self.w, int(round(b)) + 1)):
                    i = 3 * (y * self.w + x)
                    self.px[i:i + 3] = bytes(col)

    def line(self, a, b, col):
        n = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
        for k in range(n + 1):
            t = k / n
            self.dot(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, col)

    def save(self, path):
        import struct
        import zlib
        raw = b"".join(b"\0" + bytes(self.px[3 * y * self.w:3 * (y + 1) * self.w])
                       for y in range(self.h))

        def chunk(tag, data):
            return (struct.pack(">I", len(data)) + tag + data +
                    struct.pack(">I", zlib.crc32(tag + data) & 0xffffffff))
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


def write_picture(path, stones, landmarks, scale=0.12, window=None):
    """stones: (row, w, d, pos, family1, family2); window: survey box
    (x0, y0, x1, y1) to draw at a closer scale.  Labels are drawn as bars
    as long as their text would be."""
    x0, y0, x1, y1 = window or (X_MIN, Y_MIN, X_MAX, Y_MAX)
    cv = Canvas(int((y1 - y0) * scale) + 20, int((x1 - x0) * scale) + 20, (226, 236, 208))

    def P(x, y):
        return (10 + (y - y0) * scale, 10 + (x1 - x) * scale)

    colours = {"MeetingHouse": (160, 90, 44), "Garage": (110, 110, 110),
               "StoneWall": (60, 60, 60), "IronFence": (0, 0, 0),
               "PicketFence": (250, 250, 250)}
    for name, pts in landmarks.items():
        cv.polygon([P(x, y) for x, y in pts], colours.get(name, (200, 180, 140)))
        q = [P(x, y) for x, y in pts]
        for i in range(len(q)):
            cv.line(q[i], q[(i + 1) % len(q)], (90, 90, 90))
    longest = max([len(s[4]) for s in stones] + [len(s[5]) for s in stones] + [1])
    for row, w, d, pos, f1, f2 in stones:
        for k, text in enumerate((f1, f2)):
            if not text:
                continue
            bx0, by0, bx1, by1 = label_box(row, w, d, pos)
            ln = LABEL_LEN * len(text) / longest
            top = bx1 - 13 * k
            cv.polygon([P(top - 2, by0), P(top - 2, by0 + ln), P(top - 11, by0 + ln),
                        P(top - 11, by0)], (120, 150, 200))
    for row, w, d, pos, f1, f2 in stones:
        pts = [P(x, y) for x, y in stone_corners(row, w, d, pos)]
        if w:
            cv.polygon(pts, (40, 40, 40))
        else:
            cv.line(pts[0], pts[2], (170, 0, 0))
            cv.line(pts[1], pts[3], (170, 0, 0))
    cv.save(path)

# ----------------------------------------------------------------------------
# Output

def stone_tuple(s):
    return (s.row, s.w, s.d, s.pos)


def fit_layout(rng, landmarks):
    """Lay the stones out, loosening the spacing until the count is just
    above the record, then thin them at random (graves lost from the
    survey leave the odd gap)."""
    spread = 1.0
    while True:
        lay = build_layout(random.Random(rng.random()), landmarks, spread)
        if len(lay.stones) < int(N_STONES * 1.06):
            break
        spread += 0.04
    stones = lay.stones
    if len(stones) < N_STONES:
        raise SystemExit("gendata: only %d stones fit the plan" % len(stones))
    per_row = Counter(s.row for s in stones)
    while len(stones) > N_STONES:
        s = rng.choice(stones)
        if s.forced or per_row[s.row] <= 2:
            continue
        stones.remove(s)
        per_row[s.row] -= 1
    # as many graves without a stone as the survey recorded
    bare = [s for s in stones if not s.w]
    rng.shuffle(bare)
    sized = [s for s in stones if s.w and not s.forced]
    rng.shuffle(sized)
    need = (N_STONES - N_SIZED) - len(bare)
    keep = [s for s in stones]
    while need < 0:
        s = bare.pop()
        w, d = rng.randint(10, 16), rng.randint(3, 5)
        t = Stone(s.row, w, d, s.pos)
        others = Layout(landmarks)
        for o in keep:
            if o is not s:
                others.add(o)
        if others.fits(t):
            keep[keep.index(s)] = t
            need += 1
    while need > 0:
        s = sized.pop()
        t = Stone(s.row, 0, 0, s.pos)
        others = Layout(landmarks)
        for o in keep:
            if o is not s:
                others.add(o)
        if others.fits(t):
            keep[keep.index(s)] = t
            need -= 1
    keep.sort(key=lambda s: (s.row, s.pos))
    count = Counter()
    for s in keep:
        count[s.row] += 1
        s.key = "R%02d-%03d" % (s.row, count[s.row])
    return keep


def write_files(out, stones, people, landmarks):
    os.makedirs(out, exist_ok=True)

    def put(name, rows):
        with open(os.path.join(out, name), "w", newline="\n") as f:
            f.write(HEADERS[name] + "\n")
            for r in rows:
                f.write("\t".join(str(x) for x in r) + "\n")

    put("directions.tsv", [(i, s, c) for i, (s, c) in enumerate(DIRECTIONS)])
    put("rows.tsv", [(i, x, y, d) for i, (x, y, d) in enumerate(ROWS)])
    put("stones.tsv", [(s.key, s.row, s.w, s.d, s.pos, s.f1, s.f2, s.f3) for s in stones])
    people = sorted(people, key=lambda p: (p.fam.encode(), p.given.encode(), p.number))
    put("people.tsv", [(p.number, p.fam, p.given, p.add, p.t["bm"], p.t["bd"], p.t["by"],
                        p.t["dm"], p.t["dd"], p.t["dy"], p.burial, p.ins, p.note,
                        p.stone.key if p.stone else "-") for p in people])
    put("landmarks.tsv", [(name, x, y) for name, _ in LANDMARK_SIZES for x, y in landmarks[name]])


def generate(seed, out):
    rng = random.Random(seed)
    landmarks = make_landmarks()
    stones = fit_layout(rng, landmarks)
    people = build_people(rng, stones)
    write_files(out, stones, people, landmarks)

# ----------------------------------------------------------------------------
# Check: reads the files back and measures them against the record

class Fail(Exception):
    pass


def read_table(path, header):
    with open(path, "rb") as f:
        raw = f.read()
    text = raw.decode("ascii")
    lines = text.split("\n")
    if lines[-1] != "":
        raise Fail("%s: last line has no line end" % path)
    lines = lines[:-1]
    if lines[0] != header:
        raise Fail("%s: header is %r" % (path, lines[0]))
    ncol = header.count("\t") + 1
    rows = []
    for no, line in enumerate(lines[1:], 2):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != ncol:
            raise Fail("%s:%d: %d fields" % (path, no, len(fields)))
        for fld in fields:
            if any(not 32 <= ord(ch) <= 126 for ch in fld) or fld != fld.strip(" "):
                raise Fail("%s:%d: bad text %r" % (path, no, fld))
        rows.append(fields)
    return rows


def date_key(m, d, y):
    """(year, month, day) with None for the parts that cannot be read."""
    yy = int(y) if y.isdigit() and len(y) == 4 else None
    mm = month_number(m) if m and "?" not in m else None
    dd = day_number(d) if d and "?" not in d else None
    return (yy, mm, dd)


def burial_key(text):
    if not text:
        return (None, None, None)
    parts = text.split("/")
    if len(parts) == 3:
        m, d, y = parts
        return (int(y) if y.isdigit() else None, int(m) if m.isdigit() else None,
                int(d) if d.isdigit() else None)
    digits = [w for w in text.split() if w.isdigit() and len(w) == 4]
    return (int(digits[0]) if digits else None, None, None)


def not_after(a, b):
    """a <= b as far as both are known, field by field from the year."""
    for x, y in zip(a, b):
        if x is None or y is None:
            return True
        if x != y:
            return x < y
    return True


def check(out, picture=None):
    figures = []
    problems = []

    def need(ok, what):
        if not ok:
            problems.append(what)

    def show(name, value):
        figures.append("%s: %s" % (name, value))

    p = lambda n: os.path.join(out, n)
    dirs = read_table(p("directions.tsv"), HEADERS["directions.tsv"])
    need(dirs == [[str(i), s, c] for i, (s, c) in enumerate(DIRECTIONS)], "direction table differs")
    rows = read_table(p("rows.tsv"), HEADERS["rows.tsv"])
    need(rows == [[str(i), str(x), str(y), str(d)] for i, (x, y, d) in enumerate(ROWS)], "row table differs")

    st = read_table(p("stones.tsv"), HEADERS["stones.tsv"])
    keys = [r[0] for r in st]
    need(len(set(keys)) == len(keys) and all(k and k != "-" and " " not in k for k in keys), "stone keys")
    stones = [(int(r[1]), int(r[2]), int(r[3]), int(r[4]), r[5], r[6], r[7]) for r in st]
    show("stones", len(stones))
    need(len(stones) == N_STONES, "stone count")
    sized = sum(1 for s in stones if s[1] and s[2])
    bare = sum(1 for s in stones if not s[1] and not s[2])
    show("stones with size / without", "%d / %d" % (sized, bare))
    need(sized == N_SIZED and bare == N_STONES - N_SIZED, "sized/bare counts")
    need(all(0 <= s[1] <= 255 and 0 <= s[2] <= 255 for s in stones), "size range")
    mw, md = max(s[1] for s in stones), max(s[2] for s in stones)
    show("largest width / depth", "%d / %d" % (mw, md))
    need(mw == MAX_W and md == MAX_D, "size maxima")
    pmin, pmax = min(s[3] for s in stones), max(s[3] for s in stones)
    show("positions", "%d .. %d" % (pmin, pmax))
    need(pmin == POS_MIN and pmax == POS_MAX, "position range")
    per_row = Counter(s[0] for s in stones)
    need(all(per_row[r] > 0 for r in range(len(ROWS))), "a row without a stone")
    need(all(0 <= s[0] < len(ROWS) for s in stones), "row index")
    show("stones per row", "%d .. %d" % (min(per_row.values()), max(per_row.values())))
    f2 = sum(1 for s in stones if s[5])
    f3 = sum(1 for s in stones if s[6])
    show("stones with family2 / family3", "%d / %d" % (f2, f3))
    need(f2 == 10, "family2 count")

    lm_rows = read_table(p("landmarks.tsv"), HEADERS["landmarks.tsv"])
    lms = defaultdict(list)
    order = []
    for name, x, y in lm_rows:
        if name not in order:
            order.append(name)
        lms[name].append((int(x), int(y)))
    need(order == [n for n, _ in LANDMARK_SIZES], "landmark order")
    need(all(len(lms[n]) == k for n, k in LANDMARK_SIZES), "landmark point counts")
    need(lms["Garage"] == [(2424, 2208), (2688, 2208), (2688, 2424), (2424, 2424)], "garage")
    need(lms["IronFence"] == [(2496, 4104), (3107, 4318), (3107, 4321), (2496, 4107)], "iron fence")
    for n in ("Driveway1", "Driveway6"):
        need(lms[n][0] == (0, 0) and min(x for x, _ in lms[n]) == X_MIN, n + " start")

    corners = [stone_corners(s[0], s[1], s[2], s[3]) for s in stones]
    allx = [x for c in corners for x, _ in c] + [x for v in lms.values() for x, _ in v]
    ally = [y for c in corners for _, y in c] + [y for v in lms.values() for _, y in v]
    show("survey X", "%g .. %g" % (min(allx), max(allx)))
    show("survey Y", "%g .. %g" % (min(ally), max(ally)))
    need((min(allx), max(allx), min(ally), max(ally)) == (X_MIN, X_MAX, Y_MIN, Y_MAX), "survey extent")

    grid = Grid(120)
    items = []
    for i, c in enumerate(corners):
        item = (i, c, bbox(c))
        items.append(item)
        grid.add(item[2], item)
    overlaps = 0
    for i, c, b in items:
        for j, d, e in grid.near(b):
            if j > i and boxes_meet(b, e) and convex_overlap(c, d):
                overlaps += 1
    show("overlapping stone pairs", overlaps)
    need(overlaps == 0, "stones overlap")
    inside = 0
    for i, c, b in items:
        for n, poly in lms.items():
            if polys_meet(c, poly):
                inside += 1
    show("stones on landmarks", inside)
    need(inside == 0, "stones on landmarks")

    pe = read_table(p("people.tsv"), HEADERS["people.tsv"])
    show("people", len(pe))
    need(len(pe) == N_PEOPLE, "people count")
    keyset = {k: i for i, k in enumerate(keys)}
    need(all(r[13] == "-" or r[13] in keyset for r in pe), "unknown stone key")
    nost = sum(1 for r in pe if r[13] == "-")
    show("people without stone", nost)
    need(nost == N_NO_STONE, "no-stone count")
    under = Counter(r[13] for r in pe if r[13] != "-")
    show("most people under one stone", max(under.values()))
    need(max(under.values()) == 5, "people per stone")
    show("stones with nobody", N_STONES - len(under))
    need(len(under) < N_STONES, "every stone has people")
    nums = [int(r[0]) for r in pe]
    need(len(set(nums)) == len(nums) and min(nums) >= 1 and max(nums) <= MAX_NUMBER, "numbers")
    show("person numbers", "%d .. %d, %d unused" % (min(nums), max(nums), MAX_NUMBER - len(set(nums))))
    need(MAX_NUMBER - len(set(nums)) == 3 and max(nums) == MAX_NUMBER, "number coverage")
    need(nums != sorted(nums), "numbers follow table order")
    order_ok = all((a[1].encode(), a[2].encode()) <= (b[1].encode(), b[2].encode())
                   for a, b in zip(pe, pe[1:]))
    need(order_ok, "people not in family/given order")

    dicts = {
        "FamilyNames": set(r[1] for r in pe) | set(s[k] for s in stones for k in (4, 5, 6)),
        "GivenNames": set(r[2] for r in pe), "NameAdditions": set(r[3] for r in pe),
        "MonthTexts": set(r[k] for r in pe for k in (4, 7)),
        "DayTexts": set(r[k] for r in pe for k in (5, 8)),
        "YearTexts": set(r[k] for r in pe for k in (6, 9)),
        "FullDates": set(r[10] for r in pe), "Inscriptions": set(r[11] for r in pe),
        "NoteTexts": set(r[12] for r in pe),
    }
    for name, texts in dicts.items():
        size = len(sorted(texts - {""})) + 1
        show(name, size)
        need(size == DICT_SIZES[name], name + " size")
    fam = sorted(dicts["FamilyNames"] - {""}, key=str.encode)
    need(fam[:3] == PLACEHOLDER_FAMILIES, "placeholder family names")
    held = set(r[1] for r in pe)
    need(all(f in held for f in fam[3:]), "family names held by nobody")
    need(all(f[0].isupper() for f in fam[3:]), "family names start with a capital")
    fcount = Counter(r[1] for r in pe)
    show("people with empty family / placeholders", "%d / %s" % (
        fcount[""], ", ".join("%s %d" % (f, fcount[f]) for f in PLACEHOLDER_FAMILIES)))
    need(fcount[""] == 1 and all(2 <= fcount[f] <= 6 for f in PLACEHOLDER_FAMILIES), "placeholder people")
    need(all(t in dicts["GivenNames"] for t in ("(illegible)", "?", "???")), "given placeholders")
    li = max(len(t) for t in dicts["Inscriptions"])
    ln = max(len(t) for t in dicts["NoteTexts"])
    show("longest inscription / note", "%d / %d" % (li, ln))
    need(li == MAX_INSCRIPTION and ln == MAX_NOTE, "text lengths")

    bad_dates = 0
    for r in pe:
        b, d, u = date_key(r[4], r[5], r[6]), date_key(r[7], r[8], r[9]), burial_key(r[10])
        if not (not_after(b, d) and not_after(d, u) and not_after(b, u)):
            bad_dates += 1
    show("people born after death or buried before it", bad_dates)
    for name, o, lo, hi in (("birth", 4, 0.03, 0.05), ("death", 7, 0.02, 0.04)):
        recorded = [r for r in pe if r[o] or r[o + 1] or r[o + 2]]
        no_day = sum(1 for r in recorded if r[o] and not r[o + 1] and r[o + 2])
        share = no_day / len(recorded)
        show("%s dates with month and year but no day" % name,
             "%d of %d recorded (%.1f%%)" % (no_day, len(recorded), 100 * share))
        need(lo <= share <= hi, name + " dates without a day")
    day_only = sum(1 for r in pe if any(r[o + 1] and not r[o] and not r[o + 2] for o in (4, 7)))
    show("people with a date of only a day", day_only)
    need(2 <= day_only <= 3, "dates of only a day")
    need(bad_dates == 0, "date order")
    same = 0
    for r in pe:
        if r[13] != "-":
            s = stones[keyset[r[13]]]
            if r[1] in (s[4], s[5]):
                same += 1
    show("people sharing their stone's label", "%d of %d" % (same, N_PEOPLE - nost))

    # labels drawn over other stones, with label lengths as the text runs
    longest = max(len(f) for f in fam)
    lab_hits = 0
    for i, s in enumerate(stones):
        texts = [t for t in (s[4], s[5]) if t]
        if not texts:
            continue
        length = LABEL_LEN * max(len(t) for t in texts) / longest
        box = label_box(s[0], s[1], s[2], s[3], length, len(texts))
        poly = rect_poly(box)
        for j, c, b in grid.near(box):
            if j != i and boxes_meet(box, b) and convex_overlap(poly, c):
                lab_hits += 1
                break
    show("labels lying over another stone", lab_hits)

    for f in figures:
        print(f)
    if picture:
        write_picture(picture, [(s[0], s[1], s[2], s[3], s[4], s[5]) for s in stones], lms)
        print("picture:", picture)
    if problems:
        for pr in problems:
            print("FAILED:", pr)
        return 1
    print("all checks passed")
    return 0


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--seed", type=int, default=1827)
    ap.add_argument("--out", default="data")
    ap.add_argument("--check", action="store_true", help="only check the files in --out")
    ap.add_argument("--picture", help="also draw the plan into this PNG")
    ap.add_argument("--scale", type=int, metavar="N",
                    help="write N copies of the records in --from side by side into --out "
                         "(see scale.py), without checks against the sample's figures")
    ap.add_argument("--caption", help="with --scale, the copy's caption in place of the source's")
    ap.add_argument("--from", dest="source", default="data",
                    help="the records that --scale copies")
    args = ap.parse_args(argv)
    if args.scale is not None:
        import scale
        stones, people = scale.scale(args.source, args.out, args.scale)
        if args.caption:
            # A caption of its own tells its window from one showing the source.
            path = os.path.join(args.out, "cemetery.tsv")
            with open(path, encoding="utf-8") as f:
                lines = f.read().split("\n")
            lines = ["caption\t" + args.caption if l.startswith("caption\t") else l for l in lines]
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines))
        print("wrote %s: %d copies, %d stones, %d people" % (args.out, args.scale, stones, people))
        return 0
    if not args.check:
        generate(args.seed, args.out)
        print("wrote %s (seed %d)" % (args.out, args.seed))
    try:
        return check(args.out, args.picture)
    except Fail as e:
        print("FAILED:", e)
        return 1


if __name__ == "__main__":
    sys.exit(main())
