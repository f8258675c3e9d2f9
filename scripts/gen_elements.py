#!/usr/bin/env python3
"""Writes src/chemistry/element_table.cpp: the element rows and the 25 properties of every slot.

Sources: the Blue Obelisk Data Repository (Debian package `bodr`, MIT licence) for the
discovery years, electronegativities, first ionisation energies, boiling and melting points and
covalent radii; the tables below for the rest (abundances after the CRC Handbook's table of
abundances in the crust and in sea water, and the composition of dry air; densities at 293 K;
common oxidation numbers). The generated file is committed, so the build never needs `bodr`.

Usage: scripts/gen_elements.py [/usr/share/bodr/elements.xml]
"""
import os
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "src", "chemistry", "element_table.cpp")

# Z, symbol, French name, mass (as written), state code (0 solid, 1 liquid, 2 gas, 3 artificial
# at first; activation recomputes 3 from the abundances), state at 20 degrees C, group, period.
# States are the physical ones at 25 degrees C and 1 atm.
ELEMENTS = [
    (1, "H", "Hydrogène", "1.00794", 2, "gaz", 1, 1),
    (2, "He", "Hélium", "4.002602", 2, "gaz", 18, 1),
    (3, "Li", "Lithium", "6.941", 0, "solide", 1, 2),
    (4, "Be", "Béryllium", "9.012182", 0, "solide", 2, 2),
    (5, "B", "Bore", "10.811", 0, "solide", 13, 2),
    (6, "C", "Carbone", "12.0107", 0, "solide", 14, 2),
    (7, "N", "Azote", "14.0067", 2, "gaz", 15, 2),
    (8, "O", "Oxygène", "15.9994", 2, "gaz", 16, 2),
    (9, "F", "Fluor", "18.9984032", 2, "gaz", 17, 2),
    (10, "Ne", "Néon", "20.1797", 2, "gaz", 18, 2),
    (11, "Na", "Sodium", "22.98977", 0, "solide", 1, 3),
    (12, "Mg", "Magnésium", "24.305", 0, "solide", 2, 3),
    (13, "Al", "Aluminium", "26.981538", 0, "solide", 13, 3),
    (14, "Si", "Silicium", "28.0855", 0, "solide", 14, 3),
    (15, "P", "Phosphore", "30.973761", 0, "solide", 15, 3),
    (16, "S", "Soufre", "32.065", 0, "solide", 16, 3),
    (17, "Cl", "Chlore", "35.453", 2, "gaz", 17, 3),
    (18, "Ar", "Argon", "39.948", 2, "gaz", 18, 3),
    (19, "K", "Potassium", "39.0983", 0, "solide", 1, 4),
    (20, "Ca", "Calcium", "40.078", 0, "solide", 2, 4),
    (21, "Sc", "Scandium", "44.95591", 0, "solide", 3, 4),
    (22, "Ti", "Titane", "47.867", 0, "solide", 4, 4),
    (23, "V", "Vanadium", "50.9415", 0, "solide", 5, 4),
    (24, "Cr", "Chrome", "51.9961", 0, "solide", 6, 4),
    (25, "Mn", "Manganèse", "54.938049", 0, "solide", 7, 4),
    (26, "Fe", "Fer", "55.845", 0, "solide", 8, 4),
    (27, "Co", "Cobalt", "58.9332", 0, "solide", 9, 4),
    (28, "Ni", "Nickel", "58.6934", 0, "solide", 10, 4),
    (29, "Cu", "Cuivre", "63.546", 0, "solide", 11, 4),
    (30, "Zn", "Zinc", "65.39", 0, "solide", 12, 4),
    (31, "Ga", "Gallium", "69.723", 0, "solide", 13, 4),
    (32, "Ge", "Germanium", "72.64", 0, "solide", 14, 4),
    (33, "As", "Arsenic", "74.9216", 0, "solide", 15, 4),
    (34, "Se", "Sélénium", "78.96", 0, "solide", 16, 4),
    (35, "Br", "Brome", "79.904", 1, "liquide", 17, 4),
    (36, "Kr", "Krypton", "83.8", 2, "gaz", 18, 4),
    (37, "Rb", "Rubidium", "85.4678", 0, "solide", 1, 5),
    (38, "Sr", "Strontium", "87.62", 0, "solide", 2, 5),
    (39, "Y", "Yttrium", "88.90585", 0, "solide", 3, 5),
    (40, "Zr", "Zirconium", "91.224", 0, "solide", 4, 5),
    (41, "Nb", "Niobium", "92.90638", 0, "solide", 5, 5),
    (42, "Mo", "Molybdène", "95.94", 0, "solide", 6, 5),
    (43, "Tc", "Technétium", "98", 0, "solide", 7, 5),
    (44, "Ru", "Ruthénium", "101.07", 0, "solide", 8, 5),
    (45, "Rh", "Rhodium", "102.9055", 0, "solide", 9, 5),
    (46, "Pd", "Palladium", "106.42", 0, "solide", 10, 5),
    (47, "Ag", "Argent", "107.8682", 0, "solide", 11, 5),
    (48, "Cd", "Cadmium", "112.411", 0, "solide", 12, 5),
    (49, "In", "Indium", "114.818", 0, "solide", 13, 5),
    (50, "Sn", "Etain", "118.71", 0, "solide", 14, 5),
    (51, "Sb", "Antimoine", "121.76", 0, "solide", 15, 5),
    (52, "Te", "Tellure", "127.6", 0, "solide", 16, 5),
    (53, "I", "Iode", "126.90447", 0, "solide", 17, 5),
    (54, "Xe", "Xénon", "131.293", 2, "gaz", 18, 5),
    (55, "Cs", "Césium", "132.90545", 0, "solide", 1, 6),
    (56, "Ba", "Baryum", "137.327", 0, "solide", 2, 6),
    (57, "La", "Lanthane", "138.9055", 3, "solide", 3, 6),
    (58, "Ce", "Cérium", "140.116", 3, "solide", 3, 6),
    (59, "Pr", "Praséodyme", "140.90765", 3, "solide", 3, 6),
    (60, "Nd", "Néodyme", "144.24", 3, "solide", 3, 6),
    (61, "Pm", "Prométhium", "145", 3, "solide", 3, 6),
    (62, "Sm", "Samarium", "150.36", 3, "solide", 3, 6),
    (63, "Eu", "Europium", "151.964", 3, "solide", 3, 6),
    (64, "Gd", "Gadolinium", "157.25", 3, "solide", 3, 6),
    (65, "Tb", "Terbium", "158.92534", 3, "solide", 3, 6),
    (66, "Dy", "Dysprosium", "162.5", 3, "solide", 3, 6),
    (67, "Ho", "Holmium", "164.93032", 3, "solide", 3, 6),
    (68, "Er", "Erbium", "167.259", 3, "solide", 3, 6),
    (69, "Tm", "Thulium", "168.93421", 3, "solide", 3, 6),
    (70, "Yb", "Ytterbium", "173.04", 3, "solide", 3, 6),
    (71, "Lu", "Lutétium", "174.967", 3, "solide", 3, 6),
    (72, "Hf", "Hafnium", "178.49", 0, "solide", 4, 6),
    (73, "Ta", "Tantale", "180.9479", 0, "solide", 5, 6),
    (74, "W", "Tungstène", "183.84", 0, "solide", 6, 6),
    (75, "Re", "Rhénium", "186.207", 0, "solide", 7, 6),
    (76, "Os", "Osmium", "190.23", 0, "solide", 8, 6),
    (77, "Ir", "Iridium", "192.217", 0, "solide", 9, 6),
    (78, "Pt", "Platine", "195.078", 0, "solide", 10, 6),
    (79, "Au", "Or", "196.96655", 0, "solide", 11, 6),
    (80, "Hg", "Mercure", "200.59", 1, "liquide", 12, 6),
    (81, "Tl", "Thallium", "204.3833", 0, "solide", 13, 6),
    (82, "Pb", "Plomb", "207.2", 0, "solide", 14, 6),
    (83, "Bi", "Bismuth", "208.98038", 0, "solide", 15, 6),
    (84, "Po", "Polonium", "209", 0, "solide", 16, 6),
    (85, "At", "Astate", "210", 0, "solide", 17, 6),
    (86, "Rn", "Radon", "222", 2, "gaz", 18, 6),
    (87, "Fr", "Francium", "223", 0, "solide", 1, 7),
    (88, "Ra", "Radium", "226", 0, "solide", 2, 7),
    (89, "Ac", "Actinium", "227", 3, "solide", 3, 7),
    (90, "Th", "Thorium", "232.0381", 3, "solide", 3, 7),
    (91, "Pa", "Protactinium", "231.03588", 3, "solide", 3, 7),
    (92, "U", "Uranium", "238.02891", 3, "solide", 3, 7),
    (93, "Np", "Neptunium", "237", 3, "solide", 3, 7),
    (94, "Pu", "Plutonium", "244", 3, "solide", 3, 7),
    (95, "Am", "Américium", "243", 3, "solide", 3, 7),
    (96, "Cm", "Curium", "247", 3, "solide", 3, 7),
    (97, "Bk", "Berkélium", "247", 3, "solide", 3, 7),
    (98, "Cf", "Californium", "251", 3, "solide", 3, 7),
    (99, "Es", "Einsteinium", "252", 3, "solide", 3, 7),
    (100, "Fm", "Fermium", "257", 3, "solide", 3, 7),
    (101, "Md", "Mendelévium", "258", 3, "solide", 3, 7),
    (102, "No", "Nobélium", "259", 3, "solide", 3, 7),
    (103, "Lr", "Lawrencium", "262", 3, "solide", 3, 7),
    (104, "Rf", "Rutherfordium", "261", 0, "solide", 4, 7),
    (105, "Db", "Dubnium", "262", 0, "solide", 5, 7),
    (106, "Sg", "Seaborgium", "266", 0, "solide", 6, 7),
    (107, "Bh", "Bohrium", "264", 0, "solide", 7, 7),
    (108, "Hs", "Hassium", "277", 0, "solide", 8, 7),
    (109, "Mt", "Meitnerium", "268", 0, "solide", 9, 7),
    (110, "Uun", "Ununnilium", "281", 0, "solide", 10, 7),
    (111, "Uuu", "Unununium", "272", 0, "solide", 11, 7),
    (112, "Uub", "Ununbium", "285", 0, "solide", 12, 7),
    (114, "Uuq", "Ununquadium", "289", 0, "solide", 14, 7),
]

NAMES = [
    "Abondance de l'élément (air)", "Abondance de l'élément (croûte terrestre)",
    "Abondance de l'élément (océans)", "Année de découverte", "Chaleur d'atomisation",
    "Conductibilité thermique", "Densité (g dm-3)", "Électronégativité", "Energie de 1er ionisation",
    "Energie de 2ème ionisation", "Energie de 3ème ionisation", "Enthalpie de fusion",
    "Enthalpie d'évaporation", "État physique (20 °C)", "Groupe", "Masse atomique relative",
    "Nombre atomique", "Nombre d'oxydation", "Période", "Point d' ébullition", "Point de fusion",
    "Rayon atomique", "Résistivité électrique (20 °C)", "Température critique",
    "Volume molaire (cm3 mol-1)",
]
# What stands beside the value; None: a note or a number of the element's own.
UNITS = ["ppm", "ppm", "ppm", "", "kJ mol-1", "W m-1 K-1", None, "", "kJ mol-1", "kJ mol-1",
         "kJ mol-1", "kJ mol-1", "kJ mol-1", "", "", "", "", None, "", "°C", "°C", "pm",
         "µOhm cm", "°C", None]

# Five elements given in full: values of properties 1..25, notes of 7 and 25, second oxidation number.
FULL = {
    1: (["0.53", "1400", "(H2O)", "1766", "216.003", "0.183", "76", "2.2", "1312.06", "-", "-",
         "0.12", "0.46", "gaz", "1", "1.00794", "1", "-1", "1", "-252.87", "-259.34", "37.3", "-",
         "-239.96", "13.26"], "(solid, 11 K)", "1"),
    6: (["336.7", "200", "28", "", "711.2", "5.7", "3513", "2.55", "1086.46", "2352.65", "4620.5",
         "105", "710.9", "solide", "14", "12.0107", "6", "-4", "2", "4827", "3550", "77.2", "1375",
         "6470", "3.42"], "(diamant, 293 K)", "6"),
    26: (["-", "70700", "0.01", "-2500", "413.96", "80.2", "7874", "1.83", "762.47", "1561.9",
          "2957.49", "14.9", "340.2", "solide", "8", "55.845", "26", "2", "4", "2861", "1538",
          "124.1", "9.71", "5693", "7.09"], "(293 K)", "3"),
    92: (["-", "0.91", "0.003", "1789", "535.43", "27.6", "18950", "1.7", "597.64", "-", "-", "15.5",
          "417.1", "solide", "3", "238.02891", "92", "3", "7", "4131", "1135", "138.5", "30",
          "12227", "12.56"], "(293 K)", "15"),
    114: (["-", "-", "-", "1998", "-", "-", "-", "-", "-", "-", "-", "-", "-", "solide", "14", "[289]",
           "114", "", "7", "-", "-", "-", "-", "-", "-"], "", ""),
}

# Dry air, ppm by volume (carbon as carbon dioxide, hydrogen as H2).
AIR = {2: "5.24", 7: "780840", 8: "209460", 10: "18.18", 18: "9340", 36: "1.14", 54: "0.087",
       86: "6E-14"}

# Earth's crust, mg/kg.
CRUST = {
    2: "0.008", 3: "20", 4: "2.8", 5: "10", 7: "19", 8: "461000", 9: "585", 10: "0.005",
    11: "23600", 12: "23300", 13: "82300", 14: "282000", 15: "1050", 16: "350", 17: "145",
    18: "3.5", 19: "20900", 20: "41500", 21: "22", 22: "5650", 23: "120", 24: "102", 25: "950",
    27: "25", 28: "84", 29: "60", 30: "70", 31: "19", 32: "1.5", 33: "1.8", 34: "0.05", 35: "2.4",
    36: "1E-4", 37: "90", 38: "370", 39: "33", 40: "165", 41: "20", 42: "1.2", 44: "0.001",
    45: "0.001", 46: "0.015", 47: "0.075", 48: "0.15", 49: "0.25", 50: "2.3", 51: "0.2",
    52: "0.001", 53: "0.45", 54: "3E-5", 55: "3", 56: "425", 57: "39", 58: "66.5", 59: "9.2",
    60: "41.5", 62: "7.05", 63: "2", 64: "6.2", 65: "1.2", 66: "5.2", 67: "1.3", 68: "3.5",
    69: "0.52", 70: "3.2", 71: "0.8", 72: "3", 73: "2", 74: "1.25", 75: "7E-4", 76: "0.0015",
    77: "0.001", 78: "0.005", 79: "0.004", 80: "0.085", 81: "0.85", 82: "14", 83: "0.0085",
    86: "4E-13", 88: "9E-7", 90: "9.6", 91: "1.4E-6",
}

# Sea water, mg/L.
OCEAN = {
    2: "7E-6", 3: "0.18", 4: "5.6E-6", 5: "4.44", 7: "0.5", 8: "(H2O)", 9: "1.3", 10: "1.2E-4",
    11: "10800", 12: "1290", 13: "0.002", 14: "2.2", 15: "0.06", 16: "904", 17: "19400",
    18: "0.45", 19: "399", 20: "412", 21: "6E-7", 22: "0.001", 23: "0.0025", 24: "3E-4",
    25: "2E-4", 27: "2E-5", 28: "5.6E-4", 29: "2.5E-4", 30: "0.0049", 31: "3E-5", 32: "5E-5",
    33: "0.0037", 34: "2E-4", 35: "67.3", 36: "2.1E-4", 37: "0.12", 38: "7.9", 39: "1.3E-5",
    40: "3E-5", 41: "1E-5", 42: "0.01", 44: "7E-7", 47: "4E-5", 48: "1.1E-4", 49: "0.02",
    50: "4E-6", 51: "2.4E-4", 53: "0.06", 54: "5E-5", 55: "3E-4", 56: "0.013", 57: "3.4E-6",
    58: "1.2E-6", 59: "6.4E-7", 60: "2.8E-6", 62: "4.5E-7", 63: "1.3E-7", 64: "7E-7",
    65: "1.4E-7", 66: "9.1E-7", 67: "2.2E-7", 68: "8.7E-7", 69: "1.7E-7", 70: "8.2E-7",
    71: "1.5E-7", 72: "7E-6", 73: "2E-6", 74: "1E-4", 75: "4E-6", 79: "4E-6", 80: "3E-5",
    81: "1.9E-5", 82: "3E-5", 83: "2E-5", 86: "6E-16", 88: "8.9E-11", 90: "1E-6", 91: "5E-11",
}

# Common oxidation numbers: the first, and a second one where the element has another.
OXIDATION = {
    2: ("0", ""), 3: ("1", ""), 4: ("2", ""), 5: ("3", ""), 7: ("-3", "12"), 8: ("-2", ""),
    9: ("-1", ""), 10: ("0", ""), 11: ("1", ""), 12: ("2", ""), 13: ("3", ""), 14: ("-4", "4"),
    15: ("-3", "5"), 16: ("-2", "6"), 17: ("-1", "7"), 18: ("0", ""), 19: ("1", ""), 20: ("2", ""),
    21: ("3", ""), 22: ("2", "4"), 23: ("2", "5"), 24: ("2", "6"), 25: ("2", "7"), 27: ("2", "3"),
    28: ("2", "3"), 29: ("1", "2"), 30: ("2", ""), 31: ("3", ""), 32: ("2", "4"), 33: ("-3", "5"),
    34: ("-2", "6"), 35: ("-1", "7"), 36: ("0", "2"), 37: ("1", ""), 38: ("2", ""), 39: ("3", ""),
    40: ("4", ""), 41: ("3", "5"), 42: ("2", "6"), 43: ("4", "7"), 44: ("2", "8"), 45: ("3", "4"),
    46: ("2", "4"), 47: ("1", ""), 48: ("2", ""), 49: ("1", "3"), 50: ("2", "4"), 51: ("-3", "5"),
    52: ("-2", "6"), 53: ("-1", "7"), 54: ("2", "8"), 55: ("1", ""), 56: ("2", ""), 57: ("3", ""),
    58: ("3", "4"), 59: ("3", "4"), 60: ("3", ""), 61: ("3", ""), 62: ("2", "3"), 63: ("2", "3"),
    64: ("3", ""), 65: ("3", "4"), 66: ("3", ""), 67: ("3", ""), 68: ("3", ""), 69: ("2", "3"),
    70: ("2", "3"), 71: ("3", ""), 72: ("4", ""), 73: ("5", ""), 74: ("4", "6"), 75: ("4", "7"),
    76: ("4", "8"), 77: ("3", "4"), 78: ("2", "4"), 79: ("1", "3"), 80: ("1", "2"), 81: ("1", "3"),
    82: ("2", "4"), 83: ("3", "5"), 84: ("2", "4"), 86: ("0", "2"), 87: ("1", ""), 88: ("2", ""),
    89: ("3", ""), 90: ("4", ""), 91: ("4", "5"), 93: ("3", "6"), 94: ("3", "6"), 95: ("3", "6"),
    96: ("3", "4"), 97: ("3", "4"), 98: ("3", ""), 99: ("3", ""), 100: ("2", "3"), 101: ("2", "3"),
    102: ("2", "3"), 103: ("3", ""), 104: ("4", ""),
}

# Densities in g/dm3 with the measuring note (293 K unless said). Gases other than helium and
# the elements never weighed in bulk have none.
DENSITY = {
    2: ("~1760", "(solid, pressure 6.9 MPa)", "(solid, pressure 6,9 MPa)"),
    3: "535", 4: "1848", 5: "2460", 11: "968", 12: "1738", 13: "2700", 14: "2330",
    15: ("1823", "(white, 293 K)"), 16: ("2070", "(alpha, 293 K)"), 19: "856", 20: "1550",
    21: "2985", 22: "4507", 23: "6110", 24: "7140", 25: "7470", 27: "8900", 28: "8908",
    29: "8920", 30: "7140", 31: "5904", 32: "5323", 33: ("5727", "(grey, 293 K)"),
    34: ("4819", "(grey, 293 K)"), 35: "3120", 37: "1532", 38: "2630", 39: "4472", 40: "6511",
    41: "8570", 42: "10280", 43: "11500", 44: "12370", 45: "12450", 46: "12023", 47: "10490",
    48: "8650", 49: "7310", 50: ("7310", "(white, 293 K)"), 51: "6697", 52: "6240", 53: "4940",
    55: "1879", 56: "3510", 57: "6146", 58: "6689", 59: "6640", 60: "7010", 61: "7264",
    62: "7353", 63: "5244", 64: "7901", 65: "8219", 66: "8551", 67: "8795", 68: "9066",
    69: "9321", 70: "6570", 71: "9841", 72: "13310", 73: "16650", 74: "19250", 75: "21020",
    76: "22610", 77: "22650", 78: "21090", 79: "19300", 80: "13534", 81: "11850", 82: "11340",
    83: "9780", 84: ("9196", "(alpha, 293 K)"), 88: ("5000", "r. (293 K)", "(est., 293 K)"),
    89: "10070", 90: "11724", 91: "15370", 93: ("20450", "(alpha, 293 K)"),
    94: ("19816", "(alpha, 293 K)"), 95: "13670", 96: "13510", 97: ("14780", "(est., 293 K)"),
    98: ("15100", "(est., 293 K)"),
}

# Ancient elements that the repository dates 0 (carbon and sulphur stay undated).
ANCIENT = {26: "-2500", 29: "-5000", 47: "-3000", 79: "-3000", 50: "-2000", 51: "-1600",
           80: "-1500", 82: "-1000", 33: "1250", 83: "1753"}

EV_TO_KJ_MOL = 96.48533212


def num(x, places):
    """A number with at most `places` decimals, trailing zeros dropped, never "-0"."""
    s = f"{round(x, places):.{places}f}"
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def read_bodr(path):
    ns = {"c": "http://www.xml-cml.org/schema"}
    out = {}
    for atom in ET.parse(path).getroot().findall("c:atom", ns):
        d = {}
        for s in atom:
            ref = s.get("dictRef")
            if ref:
                d[ref.split(":")[1]] = s.get("value") if s.tag.endswith("label") else (s.text or "").strip()
        out[int(d["atomicNumber"])] = d
    return out


def slot_row(z, el, bodr):
    """The 25 (value, beside) pairs of element z."""
    _, sym, _, mass, _, phys, group, period = el
    if z in FULL:
        vals, note, ox2 = FULL[z]
        row = []
        for k, v in enumerate(vals):
            u = UNITS[k]
            if u is None:
                u = ox2 if k == 17 else note
            row.append((v, u))
        return row
    b = bodr.get(z, {})

    def kelvin(key):
        v = b.get(key)
        return num(float(v) - 273.15, 2) if v else "-"

    vals = ["-"] * 25
    vals[0] = AIR.get(z, "-")
    vals[1] = CRUST.get(z, "-")
    vals[2] = OCEAN.get(z, "-")
    year = b.get("discoveryDate", "0")
    vals[3] = ANCIENT.get(z, year if year not in ("0", "") else "")
    if el[1] == "S":
        vals[3] = ""
    en = b.get("electronegativityPauling")
    vals[7] = num(float(en), 2) if en else "-"
    ie = b.get("ionization")
    vals[8] = num(float(ie) * EV_TO_KJ_MOL, 2) if ie and float(ie) > 0 else "-"
    vals[13] = phys
    vals[14] = str(group)
    whole = "." not in mass
    vals[15] = f"[{mass}]" if whole else mass
    vals[16] = str(z)
    ox = OXIDATION.get(z, ("", ""))
    vals[17] = ox[0]
    vals[18] = str(period)
    vals[19] = kelvin("boilingpoint")
    vals[20] = kelvin("meltingpoint")
    rc = b.get("radiusCovalent")
    vals[21] = num(float(rc) * 100, 1) if rc and float(rc) > 0 else "-"
    d = DENSITY.get(z)
    note7 = note25 = ""
    if d:
        if isinstance(d, str):
            d = (d, "(293 K)")
        vals[6] = d[0]
        note7 = d[1]
        note25 = d[2] if len(d) > 2 else d[1]
        vals[24] = num(float(mass) / (float(d[0].lstrip("~")) / 1000.0), 2)
        if d[0].startswith("~"):
            vals[24] = "~" + vals[24]
    row = []
    for k, v in enumerate(vals):
        u = UNITS[k]
        if u is None:
            u = {6: note7, 17: ox[1], 24: note25}[k]
        row.append((v, u))
    return row


def c_str(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    bodr = read_bodr(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/bodr/elements.xml")
    by_z = {e[0]: e for e in ELEMENTS}
    rows = {}
    for z, el in by_z.items():
        rows[z] = slot_row(z, el, bodr)
    rows[113] = rows[114]  # the empty slot copies its neighbour
    lines = [
        "// Generated by scripts/gen_elements.py; do not edit by hand.",
        "// Sources: Blue Obelisk Data Repository (MIT) and the tables in the generator.",
        '#include "elements.h"',
        "",
        "namespace chem {",
        "",
        "const ElementRow kElements[kSlots] = {",
    ]
    for z in range(1, 115):
        if z == 113:
            lines.append('    {"", "", 0.0, 0},')
            continue
        _, sym, name, mass, state, _, _, _ = by_z[z]
        lines.append(f"    {{{c_str(sym)}, {c_str(name)}, {mass if '.' in mass else mass + '.0'}, {state}}},")
    lines += ["};", "", "const char* const kPropertyNames[kProps] = {"]
    lines += [f"    {c_str(n)}," for n in NAMES]
    lines += ["};", "", "const PropertyCell kProperties[kSlots][kProps] = {"]
    for z in range(1, 115):
        cells = ", ".join(f"{{{c_str(v)}, {c_str(u)}}}" for v, u in rows[z])
        lines.append(f"    {{{cells}}},")
    lines += ["};", "", "}  // namespace chem", ""]
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print(OUT)


if __name__ == "__main__":
    main()
