// The campaign dialogue box and the aircraft data sheet, driven through their real widgets
// offscreen: what the player sees for each kind of message and record, and how each closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "../shell/forms/FormsTestSupport.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/campaign/DailyLife.h"
#include "manager/campaign/LeaveAndEvents.h"
#include "manager/campaign/NextMissionDay.h"
#include "manager/globals/GlobalVars.h"
#include "manager/pilots/AircraftSheet.h"
#include "manager/pilots/CampaignDialogueBox.h"
#include "manager/records/FlightCareerHandOver.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "support/EvaluationByHand.h"
#include "support/ShellByHand.h"
#include "support/WorldByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::pilots {
namespace {

using sys::Key;

void Tick(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); }

bool Logged(const TestAppContext& t, const std::string& text) {
  return std::any_of(t.log->lines.begin(), t.log->lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

struct SheetWorld {
  FormsWorld w;
  // Writes `plain` (count, lines per record, records) as the nation's scrambled aircraft file.
  void Aircraft(const std::string& nation, const std::string& plain) {
    const ScrambleResult r = EncodeFile(
        plain, ScrambledKind::kRecord, nation + "Aircraft",
        ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
    ASSERT_TRUE(r.ok) << r.reason;
    w.File(nation + "Aircraft.txt", r.bytes);
  }
  // One 32-line record: key, figures, name, introduction, role and the texts.
  static std::string Record(const std::string& key, const std::string& name, const std::string& month,
                            const std::string& role, const std::string& description = "Null",
                            const std::string& end = "EOR") {
    std::string fields[32];
    std::fill(std::begin(fields), std::end(fields), "Null");
    fields[0] = key, fields[1] = "100", fields[2] = "200", fields[3] = "15000", fields[9] = name;
    fields[11] = month, fields[12] = "1916", fields[16] = role, fields[17] = description;
    fields[19] = "Rotary", fields[20] = "80hp Le Rhone", fields[21] = "1 x Lewis", fields[31] = end;
    std::string text;
    for (const std::string& f : fields) text += f + "\r\n";
    return text;
  }
  int dialogueClosed = 0;  // the dialogue box under the sheet closed with it
  std::unique_ptr<AircraftSheet> Open(const std::string& nation, const std::string& craft,
                                      const std::string& reader = std::string()) {
    auto sheet = std::make_unique<AircraftSheet>(w.t.ctx, w.t.G(), w.t.G(),
                                                 AircraftSheetClosing{[] {}, [this] { ++dialogueClosed; }});
    sheet->ShowAircraftStats(nation, craft, reader);
    sheet->show();
    sheet->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
    return sheet;
  }
};

// The sample data's own S.E.5 record, read as shipped (scrambled as the data build does).
TEST(AircraftSheet, ShowsTheSampleRecordOfTheNation) {
  SheetWorld s;
  std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/data/campaign/BritainAircraft.txt", std::ios::binary);
  std::stringstream plain;
  plain << in.rdbuf();
  s.Aircraft("Britain", plain.str());
  s.w.Picture("Profiles/Default_Hangar.jpg", 80, 50);

  auto sheet = s.Open("Britain", "se5");  // the key's letter case does not count
  EXPECT_EQ(sheet->AircraftName->text(), "S.E.5");
  EXPECT_EQ(sheet->AircraftStats->text(),
            "The S.E.5 Fighter aircraft was introduced from around March 1917 onwards.");
  EXPECT_EQ(sheet->Crew->text(), "Crew: 1");
  EXPECT_EQ(sheet->MaxSpeed->text(), "Maximum Speed: 120 mph at Sea Level");
  EXPECT_EQ(sheet->MaxAlt->text(), "Maximum Ceiling: 17000 feet");
  EXPECT_EQ(sheet->MaxRange->text(), "Maximum Range: 280 miles");
  EXPECT_EQ(sheet->Powerplant->text(), "Powerplant: 150hp Hispano-Suiza 8a");
  EXPECT_EQ(sheet->Arms->text(), "Armament: 1 x Vickers, 1 x Lewis");
  EXPECT_TRUE(
      sheet->General->text().startsWith(" The machine's primary role was that of fighter but was also"));
  // No profile of its own: the hangar picture, without a message.
  EXPECT_FALSE(sheet->AircraftSnapshot->pixmap().isNull());
  EXPECT_TRUE(s.w.t.dialogs->Shown().empty());
  EXPECT_EQ(s.w.t.G().Shell().GCriticalFileError, 0);
}

TEST(AircraftSheet, RolesZeppelinsAndMonths) {
  struct Case {
    const char* key;
    const char* intro;
    const char* crew;
    const char* general;
  };
  const Case cases[] = {
      {"Bomb", "The Bomb Bomber aircraft was introduced from around June 1916 onwards.",
       "Crew: 2  Pilot and Gunner/Observer",
       "Big. The machine's primary role was that of bomber but was also used in a reconnaissance role.\n"},
      {"Recce", "The Recce Reconnaissance aircraft was introduced from around June 1916 onwards.",
       "Crew: 2  Pilot and Gunner/Observer", " The machine's primary role was that of reconnaissance\n"},
      {"Mud", "The Mud Ground Attack aircraft was introduced from around June 1916 onwards.", "Crew: 1",
       " The machine's primary role was that of ground attack and was best used in ground support or at low "
       "altitude during offensives.\n"},
      // An unknown role keeps its case and adds no sentence; the crew keeps its design caption.
      {"School", "The School Trainer aircraft was introduced from around June 1916 onwards.", "Crew",
       " The machine's primary role was that of Trainer"},
      {"Zep", "The Zeppelin L30 was used at the front from around June 1916 onwards.", "Crew",
       "Her primary role was that of bombing "},
      // Month 13 leaves the month named last (June, from the record before).
      {"Odd", "The Odd Fighter aircraft was introduced from around June 1916 onwards.", "Crew: 1", nullptr},
  };
  SheetWorld s;
  s.Aircraft("Germany", "6\r\n32\r\n" + SheetWorld::Record("Bomb", "Bomb", "6", "Bomber", "Big.") +
                            SheetWorld::Record("Recce", "Recce", "6", "Reconnaissance") +
                            SheetWorld::Record("Mud", "Mud", "6", "Ground Attack") +
                            SheetWorld::Record("School", "School", "6", "Trainer") +
                            SheetWorld::Record("Zep", "Zeppelin L30", "6", "Bomber") +
                            SheetWorld::Record("Odd", "Odd", "13", "Fighter"));
  s.w.Picture("Profiles/Default_Hangar.jpg", 80, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto sheet = s.Open("Germany", c.key);
    EXPECT_EQ(sheet->AircraftStats->text().toStdString(), c.intro);
    EXPECT_EQ(sheet->Crew->text().toStdString(), c.crew);
    if (c.general) {
      EXPECT_EQ(sheet->General->text().toStdString(), c.general);
    }
  }
}

// A German pilot's sheet reads German around the record's name, date, figures, engine and guns,
// whatever the machine's kind; the same sheet for another screen stays English.
TEST(AircraftSheet, AGermanPilotsSheetReadsGerman) {
  struct Case {
    const char* key;
    const char *intro, *crew, *general;  // UTF-8
  };
  const Case cases[] = {
      {"Fight", "Albatros D.V, Jagdflugzeug, eingef\u00fchrt ab etwa Juni 1916.", "Besatzung: 1",
       " Die Hauptaufgabe der Maschine war die Jagd - sie diente auch dem Begleitschutz von Zwei- und "
       "Einsitzern.\n"},
      {"Bomb", "Bomb, Bombenflugzeug, eingef\u00fchrt ab etwa Juni 1916.",
       "Besatzung: 2  Flugzeugf\u00fchrer und Beobachter/Sch\u00fctze",
       "Big. Die Hauptaufgabe der Maschine war der Bombenangriff - sie diente auch der Aufkl\u00e4rung.\n"},
      {"Recce", "Recce, Aufkl\u00e4rungsflugzeug, eingef\u00fchrt ab etwa Juni 1916.",
       "Besatzung: 2  Flugzeugf\u00fchrer und Beobachter/Sch\u00fctze",
       " Die Hauptaufgabe der Maschine war die Aufkl\u00e4rung\n"},
      {"Mud", "Mud, Schlachtflugzeug, eingef\u00fchrt ab etwa Juni 1916.", "Besatzung: 1",
       " Die Hauptaufgabe der Maschine war der Schlachtflug - am besten bew\u00e4hrte sie sich zur "
       "Unterst\u00fctzung der Truppe und im Tiefflug bei Offensiven.\n"},
      {"Zep", "Zeppelin L30, an der Front ab etwa Juni 1916.", "Besatzung",
       "Seine Hauptaufgabe war der Bombenangriff. "},
  };
  SheetWorld s;
  s.Aircraft("Germany", "5\r\n32\r\n" + SheetWorld::Record("Fight", "Albatros D.V", "6", "Fighter") +
                            SheetWorld::Record("Bomb", "Bomb", "6", "Bomber", "Big.") +
                            SheetWorld::Record("Recce", "Recce", "6", "Reconnaissance") +
                            SheetWorld::Record("Mud", "Mud", "6", "Ground Attack") +
                            SheetWorld::Record("Zep", "Zeppelin L30", "6", "Bomber"));
  s.w.Picture("Profiles/Default_Hangar.jpg", 80, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto sheet = s.Open("Germany", c.key, "Germany");
    EXPECT_EQ(sheet->AircraftStats->text().toStdString(), c.intro);
    EXPECT_EQ(sheet->Crew->text().toStdString(), c.crew);
    EXPECT_EQ(sheet->General->text().toStdString(), c.general);
    EXPECT_EQ(sheet->MaxSpeed->text().toStdString(), "H\u00f6chstgeschw.: 100 Meilen/Std. in Bodenn\u00e4he");
    EXPECT_EQ(sheet->MaxAlt->text().toStdString(), "Gipfelh\u00f6he: 15000 Fu\u00df");
    EXPECT_EQ(sheet->MaxRange->text().toStdString(), "Reichweite: 200 Meilen");
    EXPECT_EQ(sheet->Powerplant->text().toStdString(), "Motor: 80hp Le Rhone");
    EXPECT_EQ(sheet->Arms->text().toStdString(), "Bewaffnung: 1 x Lewis");
  }
  auto english = s.Open("Germany", "Fight");
  EXPECT_EQ(english->AircraftStats->text().toStdString(),
            "The Albatros D.V Fighter aircraft was introduced from around June 1916 onwards.");
  EXPECT_EQ(english->MaxAlt->text().toStdString(), "Maximum Ceiling: 15000 feet");
}

TEST(AircraftSheet, DamagedRecordsAndMissingPictures) {
  SheetWorld s;
  // The first record with the key is cut short; a later whole one does not stand in for it.
  s.Aircraft("Britain", "2\r\n32\r\n" + SheetWorld::Record("Pup", "Pup", "6", "Fighter", "Null", "XXX") +
                            SheetWorld::Record("Pup", "Pup", "6", "Fighter"));
  auto sheet = s.Open("Britain", "Pup");
  EXPECT_EQ(s.w.t.G().Shell().GCriticalFileError, -1);
  EXPECT_TRUE(Logged(
      s.w.t, "!!!! FATAL ERROR!: AircraftStats AircraftData : File Error EOR Check = XXX Record Number 1"));
  ASSERT_EQ(s.w.t.dialogs->Shown().size(), 3u);
  EXPECT_EQ(s.w.t.dialogs->Texts()[0],
            "AircraftStats UserAircraftData File Error EOR Check = XXX Record Number 1");
  EXPECT_EQ(sheet->AircraftName->text(), "AircraftName") << "the design captions stay";

  // A key the file does not hold is a data failure too.
  drav::CriticalFileErrorFlag(s.w.t.G()).Clear();
  s.w.t.dialogs->Clear();
  s.Open("Britain", "Camel");
  EXPECT_EQ(s.w.t.G().Shell().GCriticalFileError, -1);

  // A whole record without any profile picture: the warning naming the pictures' folder as the
  // player finds it, and no picture.
  s.Aircraft("France", "1\r\n32\r\n" + SheetWorld::Record("Nieuport", "Nieuport 17", "5", "Fighter"));
  s.w.t.dialogs->Clear();
  sheet = s.Open("France", "Nieuport");
  ASSERT_EQ(s.w.t.dialogs->Texts().size(), 1u);
  EXPECT_EQ(s.w.t.dialogs->Texts()[0],
            " Warning Aircraft snapshot file not found in " + s.w.Real("Profiles").string() + ".");
  EXPECT_TRUE(sheet->AircraftSnapshot->pixmap().isNull());
  // Its own profile is preferred to the hangar.
  s.w.Picture("Profiles/Nieuport.jpg", 80, 50, Qt::red);
  s.w.Picture("Profiles/Default_Hangar.jpg", 80, 50, Qt::blue);
  sheet = s.Open("France", "Nieuport");
  EXPECT_EQ(sheet->AircraftSnapshot->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
}

TEST(AircraftSheet, ClosesByClickOrKeyAndTakesTheDialogueBoxWithIt) {
  SheetWorld s;
  s.Aircraft("Britain", "1\r\n32\r\n" + SheetWorld::Record("Pup", "Pup", "6", "Fighter"));
  s.w.Picture("Profiles/Default_Hangar.jpg", 80, 50);

  auto sheet = s.Open("Britain", "Pup");
  EXPECT_EQ(s.dialogueClosed, 0);
  MoveOver(sheet->ExitsButton);
  EXPECT_TRUE(sheet->Exits->isVisible()) << "the lit exit under the pointer";
  QTest::mouseClick(sheet->AircraftName, Qt::LeftButton);
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(s.dialogueClosed, 1);
  EXPECT_EQ(
      s.w.t.sound->PlayedSounds().back().path.substr(s.w.t.sound->PlayedSounds().back().path.size() - 12),
      "Turnpage.wav");

  // A Space held from the screen before does not close it; a new press does.
  s.w.t.keys->Press(Key::kSpace);
  sheet = s.Open("Britain", "Pup");
  Tick(sheet->Timer1);
  EXPECT_TRUE(sheet->isVisible());
  s.w.t.keys->Release(Key::kSpace);
  Tick(sheet->Timer1);
  s.w.t.keys->Tap(Key::kEscape);
  Tick(sheet->Timer1);
  EXPECT_FALSE(sheet->isVisible());
}

struct BoxWorld {
  FormsWorld w;
  // What a new machine's Details opens.
  std::function<void(const std::string& nation, const std::string& craft)> sheet = [](const std::string&,
                                                                                      const std::string&) {};
  CampaignDialogueService service{
      w.t.ctx,
      {w.t.G(), w.t.G(), w.t.G().World()},
      nullptr,
      [this](const std::string& nation, const std::string& craft) { sheet(nation, craft); }};
  // A box made here rather than by the service, for neighbours the service does not give.
  std::unique_ptr<CampaignDialogueBox> own;
  BoxWorld() {
    GlobalVars& g = w.t.G();
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerSquadron = "56Sqn";
    SquadronFieldsByHand(g).GSquadronDisplayName = "56 Squadron";
    w.Picture("Squadrons/56Sqn.bmp", 150, 172);
    for (const char* p : {"Nations/BritainCampaignDialogue.bmp", "Nations/Controls/BritainAccept.bmp",
                          "Nations/Controls/BritainDetails.bmp", "Nations/Controls/BritainDecline.bmp"})
      w.Picture(p, 64, 64);
  }
  // The box as the service fills it; with `results`, a flight's debrief whose Details opens them.
  CampaignDialogueBox& Open(const std::string& heading, const std::string& message, int16_t confirm = 0,
                            const std::string& failure = "", const std::string& picture = "",
                            std::function<void()> results = {}) {
    if (results)
      service.DisplayDebrief(heading, message, failure, picture, confirm, "", std::move(results));
    else
      service.DisplayDialogueData(heading, message, failure, picture, confirm, "");
    return Shown(*service.Box());
  }
  // A box over which another screen that takes the keys may be up, filled as the service fills it.
  CampaignDialogueBox& OpenUnder(const std::string& heading, const std::string& message,
                                 std::function<bool()> otherScreenUp) {
    own = std::make_unique<CampaignDialogueBox>(
        w.t.ctx, DialogueState{w.t.G(), w.t.G(), w.t.G().World()},
        DialogueBoxNeighbours{sheet, [] {}, [] {}, std::move(otherScreenUp)});
    own->Logic().DisplayDialogueData(heading, message, "", "", 0, "");
    own->Fill();
    return Shown(*own);
  }
  CampaignDialogueBox& Shown(CampaignDialogueBox& box) {
    box.show();
    box.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    return box;
  }
};

TEST(CampaignDialogueBox, ModesFollowTheHeadingAndTheMessage) {
  struct Case {
    const char* heading;
    const char* message;
    int16_t warEnded, confirm;
    bool details, label, abort, emblem;
  };
  const Case cases[] = {
      {"STAFFEL BERICHT", "Well flown.", 0, 0, true, true, false, true},
      {"FLUG BERICHT", "Well flown.", 0, 0, true, true, false, true},
      // A weather report is no debrief, though its German heading holds the word.
      {"WETTERBERICHT: All Flights Cancelled!", "Rain.", 0, 0, false, false, false, true},
      {"WETTERBERICHT", "Snow.", 0, 0, false, false, false, true},
      {"WEATHER BRIEF", "Fair.", 0, 0, false, false, false, true},
      {"FLIGHT DEBRIEF", "The war is over.", -1, 0, false, true, false, true},
      {"FLIGHT DEBRIEF", "You have been allocated a new Machine: Camel", -1, 0, true, true, false, true},
      {"HELP", "Turn the pages.", 0, 0, false, false, false, false},
      {"Help", "Turn the pages.", 0, 0, false, false, false, true},
      {"INFORMATION", "Go on?", 0, -1, false, false, true, true},
  };
  BoxWorld b;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.heading) + " / " + c.message);
    drav::ShellFieldsByHand(b.w.t.G()).GWarEnded = c.warEnded;
    CampaignDialogueBox& box = b.Open(c.heading, c.message, c.confirm);
    EXPECT_EQ(box.Heading->text().toStdString(), c.heading);
    EXPECT_TRUE(box.Accept->isVisible());
    EXPECT_EQ(box.Details->isVisible(), c.details);
    EXPECT_EQ(box.DetailsLabel->isVisible(), c.label);
    EXPECT_EQ(box.Abort->isVisible(), c.abort);
    EXPECT_EQ(box.SquadronEmblem->isVisible(), c.emblem);
    EXPECT_EQ(box.Squadron->isVisible(), c.emblem);
    EXPECT_TRUE(box.Message->isVisible());
    QTest::mouseClick(box.Accept, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
  }
  EXPECT_TRUE(b.w.t.dialogs->Shown().empty()) << "every picture was found";
}

// A German pilot's box of `text` under `heading` shows each of `german` and none of `english`.
struct GermanCase {
  std::string text;
  std::vector<const char*> german;
};
void ExpectGermanShown(BoxWorld& b, const std::string& heading, const GermanCase& c,
                       std::initializer_list<const char*> english) {
  CampaignDialogueBox& box = b.Open(heading, c.text);
  const QString shown = box.Message->text();
  for (const char* german : c.german)
    EXPECT_TRUE(shown.contains(QString::fromUtf8(german))) << german << "\n" << shown.toStdString();
  for (const char* word : english) EXPECT_FALSE(shown.contains(word)) << word << "\n" << shown.toStdString();
  QTest::mouseClick(box.Accept, Qt::LeftButton);
}

// A German pilot's squadron report after a flight, as the squadron's update writes it and as the day
// retells it, reads German throughout, a pilot's machine in the German genitive; a nation's word the
// records keep in Windows-1252 reads too.
TEST(CampaignDialogueBox, AGermanPilotsSquadronReportReadsGerman) {
  BoxWorld b;
  b.w.t.G().SetPlayerNation("Germany");
  const std::string report =
      " Sadly the following personnel have been Killed:\r\n"
      "Observer Karl Weber and his pilot Max Stahl have been killed \r\n (in action).\r\n"
      "Emil Frank has been killed \r\n (Died from his wounds sustained in the recent air fray).\r\n\r\n"
      "A replacement wingman will be allocated by the Kommandant as soon as possible.\r\n\r\n"
      " The Doctor reports the following Injuries:\r\nKurt Wendt (badly wounded).\r\n\r\n"
      " The Chief Mechanic reports on Machine Status as follows:\r\n"
      "Max Bauer's Albatros D.III has been badly damaged.\r\n"
      "Workshop Preliminary Report: Work will commence immediately on this machine!\r\n"
      "Emil Winter's Albatros D.III requires a check over by ground crew.\r\n"
      "Hans Voss's Albatros D.III has been lightly damaged.\r\n\r\n"
      " The following pilots will be filing, or have filed, Victory Claims:\r\n"
      "Max Bauer - 1 craft shot down.\r\nHans Brenner - 1 balloon destroyed.\r\n"
      "Schwarmf\xFChrer Graf\r\n";
  // Retold the day after: its first "has been" a "was", its first "reports" a "reported".
  const std::string retold =
      " Sadly the following personnel have been Killed:\r\nEmil Frank was killed \r\n (in action).\r\n\r\n"
      " The Doctor reported the following Injuries:\r\nKurt Wendt (badly wounded).\r\n\r\n"
      " The Chief Mechanic reports on Machine Status as follows:\r\n"
      "Max Bauer's Albatros D.III was badly damaged.\r\n";
  const GermanCase cases[] = {
      {report,
       {"Leider sind folgende Angeh\u00f6rige gefallen:",
        "Beobachter Karl Weber und sein Flugzeugf\u00fchrer", "(im Luftkampf).",
        "(Er erlag den Verwundungen aus dem letzten Luftkampf).",
        "Einen Ersatz-Rottenflieger teilt der Kommandant so bald wie m\u00f6glich zu.", "(schwer verwundet).",
        "Max Bauers Albatros D.III wurde schwer besch\u00e4digt.", "Vorbericht der Werkstatt:",
        "Emil Winters Albatros D.III muss vom Bodenpersonal durchgesehen werden.",
        "Hans Voss' Albatros D.III wurde leicht besch\u00e4digt.", "Abschussmeldungen",
        "1 Flugzeug(e) abgeschossen.", "1 Ballon zerst\u00f6rt.", "Schwarmf\u00fchrer Graf"}},
      {" The following members have been Awarded Medals! - Congratulations!:\r\n"
       "Max Bauer has been Awarded a goblet\r\nHans Voss has been Awarded an Eisernes Kreuz 2 Klasse\r\n"
       "Emil Frank has been Awarded a Roter Adler-Orden 3 Klasse mit Krone und Schwertern\r\n",
       {"Max Bauer erhielt den Ehrenbecher", "Hans Voss erhielt das Eiserne Kreuz 2. Klasse",
        "Emil Frank erhielt den Roten Adlerorden"}},
      {"Workshop Report: A repaired machine is ready for use - it is in the active pool.\r\n"
       "Workshop Report: A repaired machine is ready for use - it is in the reserve pool.\r\n",
       {"steht im Flugbetrieb.", "steht in der Reserve."}},
      {"You have been awarded 5 Days Leave!", {"Ihnen werden 5 Tage Urlaub gew\u00e4hrt!"}},
      {"You have been awarded a 48 hour Pass!", {"Urlaub von 48 Stunden"}},
      {"Leave Denied - Dismissed!", {"Urlaub abgelehnt - Wegtreten!"}},
      {retold,
       {"Emil Frank ist gefallen",
        "Der Arzt meldete folgende Verwundungen:", "Der Werkmeister meldet zum Zustand der Maschinen:",
        "Max Bauers Albatros D.III wurde schwer besch\u00e4digt."}},
  };
  for (const GermanCase& c : cases)
    ExpectGermanShown(b, "STAFFEL INFORMATIONEN", c,
                      {"has been", "was ", "reports", "reported", "Claims", "killed", "machine", "'s ",
                       "warded", "Leave", "pool"});
}

// The day's notices of a German career as their producers word them, read German in the box: the
// squadron's state as he joins it, the welcome back, the wind that stops flying or makes it hard, a day short
// of machines, the training's end and the end of the squadron's records.
TEST(CampaignDialogueBox, AGermanPilotsDayNoticesReadGerman) {
  BoxWorld b;
  GlobalVars& g = b.w.t.G();
  g.SetPlayerNation("Germany");
  const auto welcomeBack = [&g, &b] {
    SquadronFieldsByHand(g).GHomeField = "Marcke";
    g.SetCampaignDate(1917, 8, 20);
    drav::records::FlightCareerHandOver(g).Wounded(-1);
    g.MarkBackFromAbsence();
    drav::EvaluationFieldsByHand(g).GHospitalDays = 3;
    drav::EvaluationFieldsByHand(g).GSquadronMissionReport = "Emil Frank has been killed \r\n (in action).";
    std::string told;
    campaign::DailyLifeHooks hooks;
    hooks.Notice = [&told](const std::string&, const std::string& text, const std::string&) { told = text; };
    campaign::WelcomeBack(b.w.t.ctx, {g, g, g, g, g}, hooks, 0);
    return told;
  };
  // The squadron's state as a German pilot joins it, at home or near a battle with a named air war.
  const auto joined = [&g](const char* region, bool battle) {
    SquadronFieldsByHand(g).GPlayerRegion = region, SquadronFieldsByHand(g).GHomeField = "Marcke";
    g.SetPlayerRank("Leutnant"), g.SetPlayerName("Emil", "Weber"), g.ChooseCraft("Albatros D.V");
    g.SetCampaignDate(1917, 7, 1), g.KeepCampaignDateTexts("1 July 1917", g.Entry().GCampaignTimeText);
    g.ChooseSeason("Summer");
    missiongen::OrderOfBattleDay oob = g.Staging();
    oob.GBattleRaging = battle ? -1 : 0, oob.GBattleCount = 1, oob.GBattleNames = "Battle of Messines",
    oob.GBattleSectors = "Ypres", oob.GAirwarOn = battle ? -1 : 0, oob.GAirwarName = "Bloody April";
    g.TakeOrderOfBattle(oob);
    return campaign::ComposeDeploymentNarrative({g, g, g, g, g, g, g, g}, [] { return 0.99f; }).text;
  };
  const GermanCase cases[] = {
      {joined("Germany", false),
       {"Sie stehen nun als Flieger im Weltkrieg! Melden Sie sich im Dienstzimmer bei Ihren Kameraden, "
        "Leutnant Emil Weber.",
        "Zur Zeit liegen wir zur Auffrischung in der Heimat.",
        "Im Sommer 1917 liegen wir auf dem Flugplatz Marcke in Deutschland und unsere Albatros D.V haben uns "
        "bisher gute Dienste geleistet. Viel Gl\u00fcck!"}},
      {joined("Flanders", true),
       {"Die Schlacht bei Messines tobt zur Zeit im Gebiet von Ypres.",
        "N\u00e4heres erfahren Sie im Nachrichtenraum.",
        "Der Luftkrieg ist zur Zeit sehr gef\u00e4hrlich; man nennt ihn schon Bloody April."}},
      {welcomeBack(),
       {"Willkommen zur\u00fcck : Die Zeit r\u00fcckte vor um 3 Tage!", "Heutiges Datum: 20/8/1917",
        "Standort Ihrer Staffel: Marcke",
        "Damit Sie im Bilde sind, hier die Ergebnisse Ihres letzten Einsatzes:", "Emil Frank ist gefallen"}},
      {campaign::WindCancelledText(" strong breeze from the West"),
       {"Leider wurde wegen starken Windes ( starker Wind aus Westen) der Flugbetrieb f\u00fcr heute "
        "eingestellt - ALLE FL\u00dcGE F\u00dcR HEUTE SIND ABGESAGT!"}},
      {campaign::GustText(" fresh breeze NE"),
       {"Wegen b\u00f6igen Windes ( frischer Wind NO) kann das Halten der Formation",
        "haben Sie zum Platz zur\u00fcckzukehren!"}},
      {"We have insufficient  machines, pilots, to fly today. Time will now advance by a day! (Press Escape "
       "if "
       "you want to stop auto advance!)",
       {"Es fehlt uns an  Maschinen, Flugzeugf\u00fchrern, f\u00fcr den heutigen Flugbetrieb. Die Zeit "
        "r\u00fcckt nun um einen Tag vor!"}},
      {"Player has no Machine to fly today. Time will now advance by a day! (Press Escape if you want to "
       "stop "
       "auto advance!)",
       {"Sie haben keine Maschine f\u00fcr den heutigen Flugbetrieb."}},
      {"Congratulations your Training is complete! You have been assigned to Jasta 11. You will be briefed "
       "when you get there!",
       {"Gl\u00fcckwunsch, Ihre Ausbildung ist abgeschlossen! Ihre neue Einheit: Jasta 11. Dort erhalten Sie "
        "Ihre Einweisung!"}},
      {"No further historical location data available for this squad - your campaign is now over.",
       {"Ihre Laufbahn ist damit zu Ende."}},
  };
  for (const GermanCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectGermanShown(b, "INFORMATIONEN", c,
                      {"You", "Your", "We ", "wind", "breeze", "have", "day", "Training", "the "});
  }
  // The heading's words of a day the wind stops or hampers.
  for (const auto& [heading, german] :
       {std::pair<const char*, const char*>{
            "WETTERBERICHT: All Flights Cancelled for 24 to 48 hours!",
            "WETTERBERICHT: Alle Fl\u00fcge f\u00fcr 24 bis 48 Stunden abgesagt!"},
        {"WETTERBERICHT: Gusting Winds!", "WETTERBERICHT: B\u00f6iger Wind!"},
        {"SPECIAL BRIEFING FROM YOUR TRAINING OFFICER", "BESONDERE MITTEILUNG IHRES FLUGLEHRERS"}}) {
    CampaignDialogueBox& box = b.Open(heading, "x");
    EXPECT_EQ(box.Heading->text().toStdString(), german);
    QTest::mouseClick(box.Accept, Qt::LeftButton);
  }
}

TEST(CampaignDialogueBox, SummariesScrollFromFourteenLines) {
  BoxWorld b;
  std::string thirteen = "Leave Summary";
  for (int k = 2; k <= 13; ++k) thirteen += "\r\nline " + std::to_string(k);
  // The empty failure message adds one more line: fourteen.
  CampaignDialogueBox& box = b.Open("LEAVE TIME ADVANCE ACTIVITY SUMMARY", thirteen);
  EXPECT_TRUE(box.TimeAdvanceSummary->isVisible());
  EXPECT_FALSE(box.Message->isVisible());
  EXPECT_TRUE(box.TimeAdvanceSummary->isReadOnly());
  EXPECT_EQ(box.TimeAdvanceSummary->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  const std::string twelve = thirteen.substr(0, thirteen.rfind("\r\n"));
  CampaignDialogueBox& shorter = b.Open("SUMMARY", twelve);
  EXPECT_EQ(shorter.TimeAdvanceSummary->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// A message taller than its caption (a long morning briefing) scrolls whole in the summary box.
TEST(CampaignDialogueBox, AMessageTooLongForItsCaptionScrolls) {
  BoxWorld b;
  std::string briefing = "Another day in the Great War....";
  for (int k = 1; k <= 30; ++k)
    briefing += "\r\nAirman " + std::to_string(k) + " has been awarded a victory.";
  briefing += "\r\n The Third Battle of Ypres is still raging on in the Flanders region.";
  CampaignDialogueBox& box = b.Open("MORNING BRIEFING", briefing);
  EXPECT_FALSE(box.Message->isVisible());
  EXPECT_TRUE(box.TimeAdvanceSummary->isVisible());
  EXPECT_EQ(box.TimeAdvanceSummary->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_NE(box.TimeAdvanceSummary->toPlainText().toStdString().find("Third Battle of Ypres"),
            std::string::npos);
  box.Sync();
  EXPECT_FALSE(box.Message->isVisible()) << "the timer's sync keeps the scrolling box";

  CampaignDialogueBox& shorter = b.Open("MORNING BRIEFING", "Another day in the Great War....");
  EXPECT_TRUE(shorter.Message->isVisible());
  EXPECT_FALSE(shorter.TimeAdvanceSummary->isVisible());
}

TEST(CampaignDialogueBox, SquadronNameEmblemAndNationPictures) {
  BoxWorld b;
  GlobalVars& g = b.w.t.G();
  // The squadron's own name, a long one in a smaller face that keeps it whole on one line; its key
  // only without one.
  SquadronFieldsByHand(g).GSquadronDisplayName = "No. 56 Squadron";
  QLabel* caption = b.Open("INFORMATION", "x").Squadron;
  EXPECT_EQ(caption->text(), "No. 56 Squadron");
  const int fullFace = QFontInfo(caption->font()).pixelSize();
  SquadronFieldsByHand(g).GSquadronDisplayName = "No. 56 Squadron Royal Flying Corps";
  CampaignDialogueBox& box = b.Open("INFORMATION", "x");
  EXPECT_EQ(box.Squadron->text(), "No. 56 Squadron Royal Flying Corps");
  EXPECT_LT(QFontInfo(box.Squadron->font()).pixelSize(), fullFace);
  EXPECT_GE(QFontInfo(box.Squadron->font()).pixelSize(), 10);
  EXPECT_FALSE(box.SquadronEmblem->pixmap().isNull());
  SquadronFieldsByHand(g).GSquadronDisplayName.clear();
  EXPECT_EQ(b.Open("INFORMATION", "x").Squadron->text(), "56Sqn");
  SquadronFieldsByHand(g).GSquadronDisplayName = "No. 56 Squadron";

  // No nation: Britain's pictures, and the nation is set.
  g.SetPlayerNation("");
  EXPECT_FALSE(b.Open("INFORMATION", "x").DialogueBoxFrame->pixmap().isNull());
  EXPECT_EQ(g.Shell().GPlayerNation, "Britain");

  // A nation without pictures or emblem: the two warnings, and the box still opens with worded buttons.
  g.SetPlayerNation("USA");
  SquadronFieldsByHand(g).GPlayerSquadron = "94th";
  SquadronFieldsByHand(g).GSquadronDisplayName = "94th Aero";
  CampaignDialogueBox& bare = b.Open("INFORMATION", "x");
  const std::vector<std::string> expected{
      "Display Player Nation Images Warning: File Missing: C:\\Data\\Nations\\USACampaignDialogue.bmp",
      "Display Player Squadrom Emblem: File Missing: C:\\Data\\Squadrons\\USAblank.bmp"};
  EXPECT_EQ(b.w.t.dialogs->Texts(), expected);
  EXPECT_TRUE(bare.isVisible());
  EXPECT_EQ(bare.Accept->text(), "Accept");

  // A nation with its frame but no button faces: worded buttons, and no warning for them.
  g.SetPlayerNation("France");
  b.w.Picture("Nations/FranceCampaignDialogue.bmp", 64, 64);
  b.w.t.dialogs->Clear();
  CampaignDialogueBox& framed = b.Open("INFORMATION", "x");
  EXPECT_FALSE(framed.DialogueBoxFrame->pixmap().isNull());
  EXPECT_EQ(framed.Abort->text(), "Decline");
  EXPECT_EQ(b.w.t.dialogs->Texts(),
            std::vector<std::string>{
                "Display Player Squadrom Emblem: File Missing: C:\\Data\\Squadrons\\Franceblank.bmp"});
}

TEST(CampaignDialogueBox, KeysAnswerAndTheMusicEndsWithTheBox) {
  BoxWorld b;
  GlobalVars& g = b.w.t.G();
  SquadronFieldsByHand(g).GSoundsOn = -1;
  b.w.t.keys->Press(Key::kEscape);  // held from the screen before
  bool resultsUp = false;
  CampaignDialogueBox& box =
      b.OpenUnder("SQUADRON INFORMATION", "Short of pilots.", [&] { return resultsUp; });
  ASSERT_FALSE(b.w.t.sound->PlayedSounds().empty());
  EXPECT_NE(b.w.t.sound->PlayedSounds().back().path.find("MissionDebriefMusicAllies"), std::string::npos);
  EXPECT_EQ(b.w.t.sound->PlayedSounds().back().mode, sys::PlayMode::kAsyncLoop);
  Tick(box.Timer1);
  EXPECT_TRUE(box.isVisible()) << "the held key does not close the box";
  b.w.t.keys->Release(Key::kEscape);
  Tick(box.Timer1);

  // Esc while the results table is over the box does nothing.
  resultsUp = true;
  b.w.t.keys->Tap(Key::kEscape);
  Tick(box.Timer1);
  EXPECT_TRUE(box.isVisible());
  resultsUp = false;
  Tick(box.Timer1);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(g.Screen().GResponseCancel, -1);
  EXPECT_FALSE(b.w.t.sound->IsPlaying()) << "the music ends with the box";

  // Space closes and leaves the answer at 0.
  CampaignDialogueBox& next = b.Open("SQUADRON INFORMATION", "Short of pilots.");
  EXPECT_EQ(g.Screen().GResponseCancel, 0);
  Tick(next.Timer1);
  b.w.t.keys->Tap(Key::kSpace);
  Tick(next.Timer1);
  EXPECT_FALSE(next.isVisible());
  EXPECT_EQ(g.Screen().GResponseCancel, 0);
}

TEST(CampaignDialogueBox, DetailsOpensTheDataSheetOrTheResults) {
  BoxWorld b;
  drav::world::WorldFieldsByHand(b.w.t.G()).GAIFlightCraft = "Camel";
  std::string sheetFor;
  int results = 0;
  b.sheet = [&](const std::string& nation, const std::string& craft) { sheetFor = nation + "/" + craft; };
  b.w.Picture("Profiles/Camel_M.jpg", 80, 50);
  CampaignDialogueBox& box = b.Open("SQUADRON DEBRIEF", "You have been allocated a new Machine: Camel", 0, "",
                                    "C:\\Data\\Profiles\\Camel_M.jpg");
  EXPECT_TRUE(box.NewCraft->isVisible());
  EXPECT_FALSE(box.Picture1->isVisible());
  QTest::mouseClick(box.Details, Qt::LeftButton);
  EXPECT_EQ(sheetFor, "Britain/Camel");
  EXPECT_TRUE(box.isVisible()) << "the box stays under the sheet";

  CampaignDialogueBox& debrief = b.Open("SQUADRON DEBRIEF", "Two claims.", 0, "", "", [&] { ++results; });
  QTest::mouseClick(debrief.Details, Qt::LeftButton);
  EXPECT_EQ(results, 1);
}

// The campaign's entry shows its welcome modally while the busy box of its wait told in steps is up,
// on a 1024 x 768 screen: the box comes up over the busy box as the active window, its Accept shown
// and its Space key working, and the busy box adds no dots while the box waits for the player. The
// busy box, its step count and its bar lie on the screen.
TEST(CampaignDialogueBox, AModalBoxOverTheBusyBoxIsTheOneThePlayerAnswers) {
  BoxWorld b;
  GlobalVars& g = b.w.t.G();
  forms::SetScreenMetrics(g, 1024, 768);
  forms::FormDialogs dialogs(b.w.t.ctx, g, g);
  dialogs.ShowBusyStep(4, 5);
  dialogs.ShowBusy("Setting Up Targets");
  forms::VRTDialogue* busy = dialogs.Busy();
  ASSERT_NE(busy, nullptr);
  ASSERT_TRUE(busy->isVisible());
  const QRect screen(0, 0, 1024, 768);
  EXPECT_TRUE(screen.contains(busy->frameGeometry())) << busy->frameGeometry().width();
  for (QWidget* part : std::initializer_list<QWidget*>{busy->StepCount, static_cast<QWidget*>(busy->StepBar),
                                                       busy->PromptMessage}) {
    EXPECT_TRUE(part->isVisible()) << part->objectName().toStdString();
    EXPECT_TRUE(screen.contains(QRect(part->mapTo(busy, QPoint(0, 0)) + busy->pos(), part->size())))
        << part->objectName().toStdString();
  }
  EXPECT_EQ(busy->StepCount->text(), "Step 4 of 5");

  b.service.DisplayDialogueData("CURRENT STATUS - IN 56 Squadron", "You are now in the Great War!", "", "", 0,
                                "");
  bool asked = false;
  QTimer::singleShot(0, [&] {
    CampaignDialogueBox* box = b.service.Box();
    ASSERT_NE(box, nullptr);
    asked = true;
    EXPECT_TRUE(QTest::qWaitForWindowActive(box));
    EXPECT_EQ(QApplication::activeWindow(), box) << "the busy box lies over the box that asks";
    EXPECT_TRUE(box->Accept->isVisible());
    const std::string prompt = busy->PromptMessage->text().toStdString();
    Tick(busy->Timer1);
    const std::string waiting = busy->PromptMessage->text().toStdString();
    EXPECT_NE(waiting.find("press the tick"), std::string::npos) << "the wait is not said to be the player's";
    EXPECT_EQ(waiting.find(prompt + "."), std::string::npos) << "dots added while the player is asked";
    Tick(box->Timer1);
    b.w.t.keys->Tap(Key::kSpace);
    Tick(box->Timer1);
    if (box->isVisible()) box->Logic().Accept(), box->Sync();
  });
  b.service.ShowModal();
  EXPECT_TRUE(asked);
  // The wait goes on as before once the player has answered.
  Tick(busy->Timer1);
  EXPECT_EQ(busy->PromptMessage->text().toStdString(), "Setting Up Targets.");
  dialogs.EndBusySteps();
  dialogs.CloseBusy();
}

}  // namespace
}  // namespace drav::pilots
