#!/usr/bin/env python3
"""Writes data/codes_postaux.dat: fixed records of 113 bytes in Windows-1252 (code 5, town 45,
department number 3, department name 30, region 30, blank-padded), sorted by code.
Every prefecture with its main code, the arrondissements of Paris, Lyon and Marseille, and
other large towns. Regions are those in force since 2016."""
import pathlib

REGIONS = {
    "Auvergne-Rhône-Alpes": "01 03 07 15 26 38 42 43 63 69 73 74",
    "Bourgogne-Franche-Comté": "21 25 39 58 70 71 89 90",
    "Bretagne": "22 29 35 56",
    "Centre-Val de Loire": "18 28 36 37 41 45",
    "Corse": "2A 2B",
    "Grand Est": "08 10 51 52 54 55 57 67 68 88",
    "Hauts-de-France": "02 59 60 62 80",
    "Île-de-France": "75 77 78 91 92 93 94 95",
    "Normandie": "14 27 50 61 76",
    "Nouvelle-Aquitaine": "16 17 19 23 24 33 40 47 64 79 86 87",
    "Occitanie": "09 11 12 30 31 32 34 46 48 65 66 81 82",
    "Pays de la Loire": "44 49 53 72 85",
    "Provence-Alpes-Côte d'Azur": "04 05 06 13 83 84",
    "Guadeloupe": "971", "Martinique": "972", "Guyane": "973", "La Réunion": "974", "Mayotte": "976",
}
REGION_OF = {d: r for r, ds in REGIONS.items() for d in ds.split()}

# Department: name, prefecture, its main postal code.
DEPARTMENTS = """
01|Ain|Bourg-en-Bresse|01000
02|Aisne|Laon|02000
03|Allier|Moulins|03000
04|Alpes-de-Haute-Provence|Digne-les-Bains|04000
05|Hautes-Alpes|Gap|05000
06|Alpes-Maritimes|Nice|06000
07|Ardèche|Privas|07000
08|Ardennes|Charleville-Mézières|08000
09|Ariège|Foix|09000
10|Aube|Troyes|10000
11|Aude|Carcassonne|11000
12|Aveyron|Rodez|12000
13|Bouches-du-Rhône|Marseille|
14|Calvados|Caen|14000
15|Cantal|Aurillac|15000
16|Charente|Angoulême|16000
17|Charente-Maritime|La Rochelle|17000
18|Cher|Bourges|18000
19|Corrèze|Tulle|19000
2A|Corse-du-Sud|Ajaccio|20000
2B|Haute-Corse|Bastia|20200
21|Côte-d'Or|Dijon|21000
22|Côtes-d'Armor|Saint-Brieuc|22000
23|Creuse|Guéret|23000
24|Dordogne|Périgueux|24000
25|Doubs|Besançon|25000
26|Drôme|Valence|26000
27|Eure|Évreux|27000
28|Eure-et-Loir|Chartres|28000
29|Finistère|Quimper|29000
30|Gard|Nîmes|30000
31|Haute-Garonne|Toulouse|31000
32|Gers|Auch|32000
33|Gironde|Bordeaux|33000
34|Hérault|Montpellier|34000
35|Ille-et-Vilaine|Rennes|35000
36|Indre|Châteauroux|36000
37|Indre-et-Loire|Tours|37000
38|Isère|Grenoble|38000
39|Jura|Lons-le-Saunier|39000
40|Landes|Mont-de-Marsan|40000
41|Loir-et-Cher|Blois|41000
42|Loire|Saint-Étienne|42000
43|Haute-Loire|Le Puy-en-Velay|43000
44|Loire-Atlantique|Nantes|44000
45|Loiret|Orléans|45000
46|Lot|Cahors|46000
47|Lot-et-Garonne|Agen|47000
48|Lozère|Mende|48000
49|Maine-et-Loire|Angers|49000
50|Manche|Saint-Lô|50000
51|Marne|Châlons-en-Champagne|51000
52|Haute-Marne|Chaumont|52000
53|Mayenne|Laval|53000
54|Meurthe-et-Moselle|Nancy|54000
55|Meuse|Bar-le-Duc|55000
56|Morbihan|Vannes|56000
57|Moselle|Metz|57000
58|Nièvre|Nevers|58000
59|Nord|Lille|59000
60|Oise|Beauvais|60000
61|Orne|Alençon|61000
62|Pas-de-Calais|Arras|62000
63|Puy-de-Dôme|Clermont-Ferrand|63000
64|Pyrénées-Atlantiques|Pau|64000
65|Hautes-Pyrénées|Tarbes|65000
66|Pyrénées-Orientales|Perpignan|66000
67|Bas-Rhin|Strasbourg|67000
68|Haut-Rhin|Colmar|68000
69|Rhône|Lyon|
70|Haute-Saône|Vesoul|70000
71|Saône-et-Loire|Mâcon|71000
72|Sarthe|Le Mans|72000
73|Savoie|Chambéry|73000
74|Haute-Savoie|Annecy|74000
75|Paris|Paris|
76|Seine-Maritime|Rouen|76000
77|Seine-et-Marne|Melun|77000
78|Yvelines|Versailles|78000
79|Deux-Sèvres|Niort|79000
80|Somme|Amiens|80000
81|Tarn|Albi|81000
82|Tarn-et-Garonne|Montauban|82000
83|Var|Toulon|83000
84|Vaucluse|Avignon|84000
85|Vendée|La Roche-sur-Yon|85000
86|Vienne|Poitiers|86000
87|Haute-Vienne|Limoges|87000
88|Vosges|Épinal|88000
89|Yonne|Auxerre|89000
90|Territoire de Belfort|Belfort|90000
91|Essonne|Évry-Courcouronnes|91000
92|Hauts-de-Seine|Nanterre|92000
93|Seine-Saint-Denis|Bobigny|93000
94|Val-de-Marne|Créteil|94000
95|Val-d'Oise|Cergy|95000
971|Guadeloupe|Basse-Terre|97100
972|Martinique|Fort-de-France|97200
973|Guyane|Cayenne|97300
974|La Réunion|Saint-Denis|97400
976|Mayotte|Mamoudzou|97600
"""

# Other large towns: code, town.
TOWNS = """
02100 Saint-Quentin
02200 Soissons
03100 Montluçon
03200 Vichy
06130 Grasse
06400 Cannes
06600 Antibes
08200 Sedan
11100 Narbonne
12100 Millau
13100 Aix-en-Provence
13200 Arles
13400 Aubagne
13500 Martigues
13800 Istres
14100 Lisieux
14400 Bayeux
16100 Cognac
17100 Saintes
17200 Royan
17300 Rochefort
18100 Vierzon
19100 Brive-la-Gaillarde
22100 Dinan
22300 Lannion
24100 Bergerac
25200 Montbéliard
27200 Vernon
28100 Dreux
29200 Brest
29600 Morlaix
29900 Concarneau
30100 Alès
33120 Arcachon
33600 Pessac
33700 Mérignac
34200 Sète
34400 Lunel
34500 Béziers
35300 Fougères
35400 Saint-Malo
35500 Vitré
37300 Joué-lès-Tours
37400 Amboise
39100 Dole
40100 Dax
42300 Roanne
44400 Rezé
44600 Saint-Nazaire
44800 Saint-Herblain
45200 Montargis
49300 Cholet
49400 Saumur
50100 Cherbourg-en-Cotentin
51100 Reims
51200 Épernay
54300 Lunéville
56100 Lorient
57100 Thionville
57200 Sarreguemines
57600 Forbach
59100 Roubaix
59140 Dunkerque
59200 Tourcoing
59300 Valenciennes
60200 Compiègne
62100 Calais
62200 Boulogne-sur-Mer
62300 Lens
64100 Bayonne
64200 Biarritz
67500 Haguenau
68100 Mulhouse
69100 Villeurbanne
69200 Vénissieux
69400 Villefranche-sur-Saône
71100 Chalon-sur-Saône
71200 Le Creusot
73100 Aix-les-Bains
74100 Annemasse
74200 Thonon-les-Bains
76200 Dieppe
76400 Fécamp
76600 Le Havre
77100 Meaux
77300 Fontainebleau
77500 Chelles
78100 Saint-Germain-en-Laye
78200 Mantes-la-Jolie
78300 Poissy
81100 Castres
83400 Hyères
83600 Fréjus
86100 Châtellerault
88100 Saint-Dié-des-Vosges
89100 Sens
91100 Corbeil-Essonnes
91300 Massy
92100 Boulogne-Billancourt
92400 Courbevoie
92500 Rueil-Malmaison
92600 Asnières-sur-Seine
92700 Colombes
93100 Montreuil
93160 Noisy-le-Grand
93200 Saint-Denis
93300 Aubervilliers
93600 Aulnay-sous-Bois
93700 Drancy
94100 Saint-Maur-des-Fossés
94400 Vitry-sur-Seine
94500 Champigny-sur-Marne
95100 Argenteuil
97110 Pointe-à-Pitre
97232 Le Lamentin
97320 Saint-Laurent-du-Maroni
97410 Saint-Pierre
97430 Le Tampon
"""


def department_of(code, by_number):
    if code.startswith("97"):
        return code[:3]
    if code.startswith("20"):
        return "2A" if code < "20200" else "2B"
    return code[:2]


def main():
    by_number = {}
    rows = []
    for line in DEPARTMENTS.strip().splitlines():
        num, name, town, code = line.split("|")
        by_number[num] = name
        if code:
            rows.append((code, town, num))
    for first, last, town, num in ((75001, 75020, "Paris", "75"), (69001, 69009, "Lyon", "69"),
                                   (13001, 13016, "Marseille", "13")):
        rows += [(f"{c:05d}", town, num) for c in range(first, last + 1)]
    for line in TOWNS.strip().splitlines():
        code, town = line.split(" ", 1)
        rows.append((code, town, department_of(code, by_number)))
    rows.sort()
    out = bytearray()
    for code, town, num in rows:
        fields = [(code, 5), (town, 45), (num, 3), (by_number[num], 30), (REGION_OF[num], 30)]
        for text, width in fields:
            b = text.encode("cp1252")
            assert len(b) <= width, text
            out += b.ljust(width, b" ")
    path = pathlib.Path(__file__).resolve().parent.parent / "data" / "codes_postaux.dat"
    path.write_bytes(bytes(out))
    print(f"{path}: {len(rows)} records")


if __name__ == "__main__":
    main()
