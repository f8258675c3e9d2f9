#!/usr/bin/env python3
"""Writes data/prenoms.txt (Windows-1252, CRLF): a French name-day calendar, one name for each
of the 366 days. Lines are "dd/mm" + a digit + text: digit 0 starts a name, digit 1 gives the
day in words, digit 2 a note on the day where there is one."""
import pathlib

MONTHS = ["janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
          "octobre", "novembre", "décembre"]

CALENDAR = [
    # janvier
    "Marie|Basile|Geneviève|Odilon|Édouard|Mélaine|Raymond|Lucien|Alix|Guillaume|Paulin|Tatiana|"
    "Yvette|Nina|Rémi|Marcel|Roseline|Prisca|Marius|Sébastien|Agnès|Vincent|Barnard|François de Sales|"
    "Paul|Paule|Angèle|Thomas d'Aquin|Gildas|Martine|Marcelle",
    # février
    "Ella|Théophane|Blaise|Véronique|Agathe|Gaston|Eugénie|Jacqueline|Apolline|Arnaud|Lourdes|Félix|"
    "Béatrice|Valentin|Claude|Julienne|Alexis|Bernadette|Gabin|Aimée|Damien|Isabelle|Lazare|Modeste|"
    "Roméo|Nestor|Honorine|Romain|Auguste",
    # mars
    "Aubin|Charles le Bon|Guénolé|Casimir|Olive|Colette|Félicité|Jean de Dieu|Françoise|Vivien|Rosine|"
    "Justine|Rodrigue|Mathilde|Louise|Bénédicte|Patrice|Cyrille|Joseph|Herbert|Clémence|Léa|"
    "Victorien|Catherine de Suède|Humbert|Larissa|Habib|Gontran|Gwladys|Amédée|Benjamin",
    # avril
    "Hugues|Sandrine|Richard|Isidore|Irène|Marcellin|Jean-Baptiste de la Salle|Julie|Gautier|Fulbert|"
    "Stanislas|Jules|Ida|Maxime|Paterne|Benoît-Joseph|Anicet|Parfait|Emma|Odette|Anselme|Alexandre|"
    "Georges|Fidèle|Marc|Alida|Zita|Valérie|Catherine de Sienne|Robert",
    # mai
    "Jérémie|Boris|Philippe|Sylvain|Judith|Prudence|Gisèle|Désiré|Pacôme|Solange|Estelle|Achille|"
    "Rolande|Matthias|Denise|Honoré|Pascal|Éric|Yves|Bernardin|Constantin|Émile|Didier|Donatien|"
    "Sophie|Bérenger|Augustin de Cantorbéry|Germain|Aymar|Ferdinand|Pernelle",
    # juin
    "Justin|Blandine|Kévin|Clotilde|Igor|Norbert|Gilbert|Médard|Diane|Landry|Barnabé|Guy|Antoine|"
    "Élisée|Germaine|Régis|Hervé|Léonce|Romuald|Silvère|Rodolphe|Alban|Audrey|Jean-Baptiste|Prosper|"
    "Anthelme|Fernand|Irénée|Pierre|Martial",
    # juillet
    "Thierry|Martinien|Thomas|Florent|Antoine-Marie|Mariette|Raoul|Thibault|Amandine|Ulrich|Benoît|"
    "Olivier|Henri|Camille|Donald|Carmen|Charlotte|Frédéric|Arsène|Marina|Victor|Marie-Madeleine|"
    "Brigitte|Christine|Jacques|Anne|Nathalie|Samson|Marthe|Juliette|Ignace",
    # août
    "Alphonse|Julien|Lydie|Jean-Marie|Abel|Octavien|Gaétan|Dominique|Amour|Laurent|Claire|Clarisse|"
    "Hippolyte|Evrard|Alfred|Armel|Hyacinthe|Hélène|Eudes|Bernard|Christophe|Fabrice|Rose|"
    "Barthélemy|Louis|Natacha|Monique|Augustin|Sabine|Fiacre|Aristide",
    # septembre
    "Gilles|Ingrid|Grégoire|Rosalie|Raïssa|Bertrand|Reine|Adrien|Alain|Inès|Adelphe|Apollinaire|"
    "Aimé|Materne|Roland|Édith|Renaud|Nadège|Émilie|Davy|Matthieu|Maurice|Constant|Thècle|Hermann|"
    "Côme|Vincent de Paul|Venceslas|Michel|Jérôme",
    # octobre
    "Thérèse de Lisieux|Léger|Gérard|François d'Assise|Fleur|Bruno|Serge|Pélagie|Denis|Ghislain|"
    "Firmin|Wilfried|Géraud|Juste|Thérèse d'Avila|Edwige|Baudouin|Luc|René|Adeline|Céline|Élodie|"
    "Jean de Capistran|Florentin|Crépin|Dimitri|Émeline|Simon|Narcisse|Bienvenue|Quentin",
    # novembre
    "Toussaint|Victorin|Hubert|Charles|Sylvie|Bertille|Carine|Geoffroy|Théodore|Léon|Martin|"
    "Christian|Brice|Sidoine|Albert|Marguerite|Élisabeth|Aude|Tanguy|Edmond|Gélase|Cécile|Clément|"
    "Flora|Catherine|Delphine|Séverin|Jacques de la Marche|Saturnin|André",
    # décembre
    "Florence|Viviane|François-Xavier|Barbara|Gérald|Nicolas|Ambroise|Immaculée|Pierre Fourier|"
    "Romaric|Daniel|Chantal|Lucie|Odile|Ninon|Alice|Gaël|Gatien|Urbain|Théophile|Pierre Canisius|"
    "Françoise-Xavière|Armand|Adèle|Noël|Étienne|Jean l'Évangéliste|Gaspard|David|Roger|Sylvestre",
]
DAYS_IN_MONTH = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]

NOTES = {
    (1, 1): "Jour de l'An",
    (6, 1): "Épiphanie",
    (2, 2): "Chandeleur",
    (14, 2): "Fête des amoureux",
    (1, 5): "Fête du Travail",
    (8, 5): "Victoire de 1945",
    (21, 6): "Fête de la musique, été",
    (14, 7): "Fête nationale",
    (15, 8): "Assomption",
    (1, 11): "Fête de tous les saints",
    (11, 11): "Armistice de 1918",
    (25, 12): "Nativité",
    (31, 12): "Réveillon de la Saint-Sylvestre",
}


def main():
    lines = []
    for m, (names, days) in enumerate(zip(CALENDAR, DAYS_IN_MONTH), start=1):
        names = names.split("|")
        assert len(names) == days, (m, len(names))
        for d, name in enumerate(names, start=1):
            date = f"{d:02d}/{m:02d}"
            lines.append(f"{date}0{name}")
            lines.append(f"{date}1Fête le {'1er' if d == 1 else d} {MONTHS[m - 1]}")
            if (d, m) in NOTES:
                lines.append(f"{date}2{NOTES[(d, m)]}")
    path = pathlib.Path(__file__).resolve().parent.parent / "data" / "prenoms.txt"
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("cp1252"))
    print(f"{path}: {sum(len(c.split('|')) for c in CALENDAR)} names")


if __name__ == "__main__":
    main()
