#pragma once
// The main window. Its code is split by concern:
//   calculator.cpp     life cycle, language flags, window keys and looks
//   layout_pages.cpp   the controls' places, the compact and full layouts, the three pages
//   launcher.cpp       the launcher buttons and the windows they show
//   banner_links.cpp   banner and marquee timers, web and mail links
//   picture_panel.cpp  the user's picture panel fp(1) and the logo
//   keypad.cpp         the keypad, wired to the CalcEngine
//   function_panel.cpp the scientific function keys and the special functions
//   date_panel.cpp     the date row and the calendar conversions
//   taylor_panel.cpp   the Taylor series panel and its link to the plotter
//   number_panel.cpp   combinatorics, factorisation, primes, (x+y)^n, fractions, the powers panel
//   algebra_panel.cpp  the equation solver, the line and parabola, the statistics
//   complex_panel.cpp  the complex numbers panel
//   pictures.cpp       every picture of the window, drawn in code
//   units_panel.cpp    the unit converter and the physical constants
//   finance_panel.cpp  the loan and interest-rate panels of page 2
//   angle_panel.cpp    the angle panel ll
//   postal_panel.cpp   the postal codes and the first names of the launcher page
//   currency_panel.cpp the currency rates and their update
#include <QPixmap>
#include <functional>
#include <vector>

#include "calculator/calendar_engine.h"
#include "calculator/unit_tables.h"
#include "core/outcome.h"
#include "platform/form.h"

class CalcEngine;
class ClickLabel;
class ImageControl;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class ScrollBar;
namespace SpecialFunctions {
enum class Key;
}
namespace mainwin {
class PicturePanel;
}  // namespace mainwin
using mainwin::PicturePanel;

class Calculator : public Form {
    Q_OBJECT
public:
    Calculator();
    ~Calculator() override;

    // ---- life cycle, language and keys (calculator.cpp)
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void off_Click();
    void os_Click();
    void nb_Click();
    void ln_Click(int index);
    // The three texts that depend on the language: tape hint, web address, contact line.
    void set_language_texts();

    // What ends the program; tests replace it to watch for it.
    static std::function<void()>& end_program_hook();
    // Forgets what a run remembers across reloads (tests start a fresh run).
    static void reset_run();

    // The program's own start: the window shows its first view (the keypad and the memory
    // list) before it builds what hides behind the other layouts and pages, which follows at
    // once, and before any input reaches the window.
    static void set_first_view_first(bool on) { first_view_first_ = on; }

    // The four looks of F2 to F5 (key codes 113 to 116).
    static constexpr int kLookFirst = 113, kLookLast = 116, kLookDefault = 115;
    void apply_look(int keyCode);
    int look() const { return look_; }
    const QPixmap& Picture() const { return picture_; }

    // Web addresses of the labels (placeholders of ours).
    static const QString kSiteFr, kSiteEn, kGallery, kContact;

    // ---- layouts and pages (layout_pages.cpp)
    // Views that the screenshot tool renders: the full window with each page, the extended strip.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);
    void Command5_Click();
    void voir_s_Click();
    void pp12_Click();
    void pp13_Click();
    void pp21_Click();
    void pp23_Click();
    void pp31_Click();
    void pp32_Click();
    void compact_layout();
    // Window place and size in twips, frame included, as the layouts give them.
    int Left() const { return left_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setWindowTwips(int left, int width, int height);
    bool full_layout() const { return full_layout_ == 1; }
    enum class Cmd5Picture { Down, Disabled };
    Cmd5Picture command5_picture() const { return cmd5_pic_; }
    void set_command5_picture(Cmd5Picture p);

    // ---- launcher (launcher.cpp)
    void cjeux_Click(int index);
    void Command25_Click();
    static QString launcher_window(int index);  // the window name of cjeux(index)

    // ---- banner, marquee and links (banner_links.cpp)
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer() {}
    void Form_MouseMove();
    void p_2_MouseMove();
    void Label2_Click();
    void Label6_Click();
    void Label7_Click();
    void Label8_Click();
    void Image1_Click();
    int banner_tick() const { return banner_tick_; }
    // Opens a web or mail address through the shell; anything else opens nothing.
    static bool open_link(const QString& target);

    // ---- picture panel (picture_panel.cpp)
    void fp_Click();
    void fp_DblClick();
    void fp_KeyPress(int KeyAscii);
    void fp_MouseMove();
    void load_user_picture();
    static bool& picture_said();  // a pic.bmp that cannot be shown was said this run

    // ---- keypad (keypad.cpp)
    CalcEngine& engine() const;
    void Number_Click(int i);
    void Decimal_Click();
    void Operator_Click(int i);
    void Cancel_Click();
    void CancelEntry_Click();
    void pi_b_Click();
    void Command26_Click();
    void Command30_Click();
    void Command27_Click();
    void Command43_Click();
    void Command44_Click();
    void sto_Click();
    void rcl0_Click();
    void rcl1_Click();
    void Command6_Click();
    void Command7_Click();
    void Command17_Click();
    void Command18_Click();
    void Command13_Click();
    void Command11_Click();
    void Command12_Click();
    void readout_KeyDown(int KeyCode);
    void readout_LostFocus();
    void failure_message(const QString& message);  // French; a failed operation or key
    void dg_Click(int index);
    void mem_op();
    void refresh_keypad();
    // Declares a key in the keypad grid (6 columns, 8 rows from y 1740); rows 0 and 1 and the
    // first four cells of row 2 are free for the function keys.
    QPushButton* key(const QString& caption, const QString& name, int row, int col, int rows = 1);

    // ---- controls
    // keypad column
    QPlainTextEdit* rd1 = nullptr;
    QPushButton* voir_s = nullptr;
    QLineEdit* readout = nullptr;
    QPushButton* Command5 = nullptr;
    std::vector<QPushButton*> Number, Operator;
    QPushButton *Decimal = nullptr, *Cancel = nullptr, *CancelEntry = nullptr, *pi_b = nullptr;
    QPushButton *Command26 = nullptr, *Command30 = nullptr, *Command27 = nullptr, *Command43 = nullptr,
                *Command44 = nullptr;
    QPushButton *sto = nullptr, *rcl0 = nullptr, *Command17 = nullptr, *Command18 = nullptr;
    QPushButton *Command13 = nullptr, *Command11 = nullptr, *Command12 = nullptr;
    QPushButton* off = nullptr;
    // strip below the keypad
    std::vector<ImageControl*> ln;
    QFrame* Picture1 = nullptr;
    QCheckBox* os = nullptr;
    QCheckBox* nb = nullptr;
    std::vector<QRadioButton*> dg;
    QLabel* lbl_look = nullptr;  // "Look : F2, F3, F4, F5"
    std::vector<PicturePanel*> fp;  // fp[1] is the user's picture panel; fp[0] unused
    // pages
    PicturePanel *page_1 = nullptr, *p_2 = nullptr, *fj = nullptr;
    QPushButton *pp11 = nullptr, *pp12 = nullptr, *pp13 = nullptr;
    QPushButton *pp21 = nullptr, *pp22 = nullptr, *pp23 = nullptr;
    QPushButton *pp31 = nullptr, *pp32 = nullptr, *pp33 = nullptr;
    std::vector<QComboBox*> Combo1;  // only Combo1(7), the memory list, is a widget
    QLabel* lbl_memoire = nullptr;   // "Mémoire"
    QPushButton *rcl1 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
    ClickLabel* Label8 = nullptr;    // site link on page 1
    ClickLabel* Label6 = nullptr;    // contact line on page 2
    std::vector<QPushButton*> cjeux;
    QLabel* lbl_site = nullptr;      // "Visitez notre site"
    ClickLabel* Label2 = nullptr;    // web address
    ClickLabel* Label7 = nullptr;    // gallery
    QLabel* Label4 = nullptr;        // "New"
    QComboBox* pr1 = nullptr;        // first names
    // lower part of the full window
    PicturePanel* ll = nullptr;      // angle panel, hidden
    QPushButton* Command25 = nullptr;  // "Chimie"
    // Headlines of the lower panels, which their own code fills.
    QLabel *lbl_n = nullptr, *lbl_devises = nullptr, *lbl_constantes = nullptr, *lbl_equations = nullptr;
    ImageControl* Image1 = nullptr;  // logo, outside the visible area
    VbTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Text typed or pasted into the display that starts a new number; false while one is entered.
    bool start_typed_entry(const QString& text);
    static inline bool first_view_first_ = false;
    bool ratesUnreadSaid_ = false;  // an unreadable rates file is said once a session
    void build_rest();
    void load_panels();  // the load steps of what build_rest makes
    void build_keypad();
    void build_strip();
    void build_pages();
    void build_launcher();
    void build_regions();
    void build_banner();
    void build_picture_panel();
    void wire_keypad();
    void end_program();
    void activation_steps();  // the activation from the look's replay on
    // Runs `step` from the event loop once no mouse button is down any more.
    void after_input(std::function<void()> step);
    void fit_captions_of_the_window();  // launcher buttons and angle options, in either language
    // A result too large for its box: the box is emptied and this says why, once per click.
    void overflow_message();
    // Why a panel's operation has no result (or a box no value), in the user's language.
    void reason_message(numeric::Reason why);

    QPixmap picture_;
    int look_ = 0;
    int full_layout_ = 0;
    int banner_tick_ = 0;
    int left_ = 0, width_ = 0, height_ = 0;
    Cmd5Picture cmd5_pic_ = Cmd5Picture::Down;
    bool ending_ = false;

    // ---- date row and calendar panel (date_panel.cpp)
public:
    void Command1_Click();
    void Command46_Click();
    void D_DblClick();
    void Image5_Click();
    void ccok_Click();
    void ccplus_Click();
    void ccmoins_Click();
    void load_date_panel();  // load step: the day and month lists, the moon pictures
    QLineEdit *d = nullptr, *jr = nullptr, *wn = nullptr, *wa = nullptr;
    QPushButton *Command1 = nullptr, *Command46 = nullptr;
    QLabel *lbl_semaine = nullptr, *lbl_an = nullptr;
    std::vector<ImageControl*> lu;
    ImageControl* Image5 = nullptr;
    QLabel* lbl_calendriers = nullptr;  // "Conversions de Calendriers"
    QComboBox *ccj = nullptr, *ccm = nullptr;
    QLineEdit* cca = nullptr;
    QPushButton *ccok = nullptr, *ccplus = nullptr, *ccmoins = nullptr;
    QLabel *lbl_gregorien = nullptr, *lbl_julien = nullptr, *lbl_republicain = nullptr;
    QLineEdit *ccdg = nullptr, *ccdj = nullptr, *ccdr = nullptr;
    calendar_engine::Box cal_mark = calendar_engine::Box::None;  // the box the input was read in

private:
    void build_date_panel();
    calendar_engine::Panel calendar_panel() const;
    void show_calendar_panel(const calendar_engine::Panel& p);
    QStringList month_list() const;
    void step_calendar(int days);

    // ---- function keys and special functions (function_panel.cpp)
public:
    void fctn_Click(int index);
    void Command36_Click();  // circumference
    void Command37_Click();  // disc
    void Command38_Click();  // sphere area
    void Command39_Click();  // sphere volume
    void Command35_Click();  // NormSDist
    void Command34_Click();  // Fisher
    void Command45_Click();  // "Romain"
    void Command10_Click();  // amount in words
    // The special-function keys.
    void Command53_Click();  // DiGamma
    void Command47_Click();  // Gamma
    void Command49_Click();  // Erf
    void Command50_Click();  // Erfc
    void Command48_Click();  // Bernoulli
    void cbs_Click(int index);
    std::vector<QPushButton*> fctn;  // 0-13 keypad, 14-19 and 20-31 on page 1
    QPushButton* Command10 = nullptr;
    QLabel *lbl_trigo = nullptr, *lbl_hyper = nullptr;  // "Autres Trigo", "Hyperboliques"
    QPushButton *Command36 = nullptr, *Command37 = nullptr, *Command38 = nullptr, *Command39 = nullptr,
                *Command35 = nullptr, *Command34 = nullptr, *Command45 = nullptr;
    QPushButton *Command53 = nullptr, *Command47 = nullptr, *Command49 = nullptr, *Command50 = nullptr,
                *Command48 = nullptr;
    std::vector<QPushButton*> cbs;
    QLineEdit* bn = nullptr;
    QLabel* lbl_bn = nullptr;  // "n" beside bn

private:
    void build_function_panel();

    // ---- Taylor series panel on page 2 (taylor_panel.cpp)
public:
    void Command55_Click();  // "Calc"
    void Command54_Click();  // "Graphe"
    void f1_DblClick();
    QLineEdit* f1 = nullptr;  // the formula; the plotter writes each curve it draws here
    QLineEdit* tx = nullptr;
    ScrollBar* pta = nullptr;
    std::vector<QLineEdit*> ct;  // degrees 0..6
    QLineEdit* rt = nullptr;
    QPushButton *Command55 = nullptr, *Command54 = nullptr;
    QLabel *lbl_taylor_f = nullptr, *lbl_taylor_x = nullptr, *lbl_precision = nullptr, *lbl_degre = nullptr,
           *lbl_rt = nullptr;
    std::vector<QLabel*> lbl_ct;

private:
    void build_taylor();
    void load_taylor();

    // ---- number tools (number_panel.cpp)
public:
    void Command2_Click();   // "n!"
    void Command3_Click();   // "Anm"
    void Command4_Click();   // "Cnm"
    void Command20_Click();  // "Fact" of page 1: the memory list's text
    void Command9_Click();   // "Fact" of the keypad: the readout
    void Command41_Click();  // "< Prem"
    void Command42_Click();  // "Prem >"
    void Command51_Click();  // "(x+y)^n"
    void Command52_Click();  // "Fract"
    void Command63_Click();  // "Calc" of the powers panel
    void readout_Change();
    QLabel *lbl_combinatoire = nullptr, *lbl_n1 = nullptr, *lbl_m1 = nullptr, *lbl_r1 = nullptr;
    QLineEdit *n1 = nullptr, *m1 = nullptr, *r1 = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command20 = nullptr,
                *Command9 = nullptr;
    QPushButton *Command41 = nullptr, *Command42 = nullptr, *Command51 = nullptr, *Command52 = nullptr;
    std::vector<QLineEdit*> scc;  // scc(0) is N
    QPushButton* Command63 = nullptr;

private:
    void build_number_panel();

    // ---- equation solver, line and parabola, statistics (algebra_panel.cpp)
public:
    void Command24_Click();  // "Ok" of the solver
    void er1_Click();
    void er2_Click();
    void Command33_Click();  // "Calc" of the line and parabola
    void Command40_Click();  // "CL"
    void Command8_Click();   // "Calc" of the statistics
    QLineEdit *ea = nullptr, *eb = nullptr, *ec = nullptr, *ed = nullptr;
    QLineEdit *er1 = nullptr, *er2 = nullptr, *er3 = nullptr;
    QPushButton* Command24 = nullptr;
    std::vector<QLabel*> lbl_equation;  // "x³ +", "x² +", "x +", "= 0", "x ="
    QLineEdit *x1 = nullptr, *y1 = nullptr, *x2 = nullptr, *y2 = nullptr, *x3 = nullptr, *y3 = nullptr;
    QLineEdit *da = nullptr, *db = nullptr, *xx3 = nullptr, *dt = nullptr, *dtd = nullptr;
    QLineEdit *da2 = nullptr, *db2 = nullptr, *dc2 = nullptr;
    QPushButton *Command33 = nullptr, *Command40 = nullptr;
    std::vector<QLabel*> lbl_curves;
    QLabel* lbl_stats = nullptr;
    QLabel *lbl_mnb = nullptr, *lbl_ma = nullptr, *lbl_regression = nullptr;
    QLineEdit *mnb = nullptr, *ma = nullptr, *ra = nullptr, *rb = nullptr;
    QPushButton* Command8 = nullptr;

private:
    void build_algebra_panel();

    // ---- complex numbers (complex_panel.cpp)
public:
    void fcpl_Click(int index);
    QLabel* lbl_complexes = nullptr;  // "Complexes (a+ib)"
    QLineEdit *a1 = nullptr, *b1 = nullptr, *a2 = nullptr, *b2 = nullptr;
    QLineEdit *rac = nullptr, *rbc = nullptr, *rap = nullptr, *rbp = nullptr;
    std::vector<QPushButton*> fcpl;
    std::vector<QLabel*> lbl_complex;

private:
    void build_complex_panel();

    // ---- unit converter and constants (units_panel.cpp)
public:
    void load_units();  // load step 13
    void des_trad_tb();  // English unit names, category numbers and symbols being the same
    void lcst();        // load step 15
    void uc_Click(int index);
    void Command15_Click();  // "Ok"
    void chl1_Click();
    void chv1_Click();
    QLabel* lbl_units = nullptr;  // "Conversions d'Unités"
    std::vector<QLabel*> lbl_uc;  // "Type", "Origine", "Résultat"
    std::vector<QComboBox*> uc;   // uc(3), uc(4): the factors, out of sight
    QLineEdit *ouc = nullptr, *ruc = nullptr;
    QPushButton* Command15 = nullptr;
    QComboBox* chl1 = nullptr;
    QLineEdit *chv1 = nullptr, *chu1 = nullptr;
    std::vector<unit_tables::Unit> unit_tb;  // filled at load, in the language of that moment

private:
    void build_units_panel();

    // ---- finance (finance_panel.cpp)
public:
    void fin_Click(int index);
    void Command31_Click();  // effective rate
    void Command32_Click();  // nominal rate
    std::vector<QLineEdit*> tfin;
    std::vector<QPushButton*> fin;
    QPushButton *Command31 = nullptr, *Command32 = nullptr;
    std::vector<QLabel*> lbl_fin;

private:
    void build_finance_panel();

    // ---- angle panel (angle_panel.cpp)
public:
    void Command14_Click();  // "Plus !"
    void Command16_Click();  // "x"
    void angle_GotFocus(int kind);
    void angle_Change(int row, int kind);
    QPushButton *Command14 = nullptr, *Command16 = nullptr;
    QLineEdit *ad = nullptr, *am = nullptr, *ase = nullptr, *adc = nullptr, *ar = nullptr;
    QLineEdit *bd = nullptr, *bm = nullptr, *bse = nullptr, *bdc = nullptr, *br = nullptr;
    std::vector<QLabel*> lbl_angle;
    int angle_src = 0;

private:
    void build_angle_panel();
    bool angle_writing_ = false;

    // ---- postal codes and first names (postal_panel.cpp)
public:
    void Command64_Click();
    void Command65_Click();
    void cpv_Click();
    void pr1_Click();
    QLineEdit *cp = nullptr, *cpv1 = nullptr, *cpd = nullptr, *cpr = nullptr;
    QPushButton *Command64 = nullptr, *Command65 = nullptr;
    std::vector<QComboBox*> cpv;  // cpv(1)..cpv(3) hidden
    QLineEdit *pr2 = nullptr, *pr3 = nullptr, *pr4 = nullptr;
    std::vector<QLabel*> lbl_postal;

private:
    void build_postal_panel();

    // ---- currency rates (currency_panel.cpp)
public:
    void curr1_DropDown();
    void curr1_Click();
    void curr3_Click();
    QComboBox *curr1 = nullptr, *curr11 = nullptr;
    QLineEdit* curr2 = nullptr;
    QPushButton* curr3 = nullptr;
    QLabel* lbl_curr2 = nullptr;  // "/€"

private:
    void build_currency_panel();
};
