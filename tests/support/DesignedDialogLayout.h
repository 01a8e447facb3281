// The settings dialog's places and tab order as the design gives them, written out by hand
// so that the dialogs are checked against something other than the table they are built
// from. Places are left, top, width, height in the parent's client pixels; a label has no
// size (it takes its text's).
#pragma once

struct DesignedPlace {
    const char *name;
    const char *parent;
    int x, y, w, h;
};

// clang-format off
inline constexpr DesignedPlace kDesignedPlaces[] = {
    {"Panel1",      "",          0,   0, 494, 438},
    {"Panel2",      "",          0, 438, 494,  41},
    {"Label6",      "Panel1",    8,   8,   0,   0},
    {"ComboBox1",   "Panel1",   49,   4,  81,  24},
    {"Label7",      "Panel1",    8,  32,   0,   0},
    {"ComboBox2",   "Panel1",   48,  28,  81,  24},
    {"Label15",     "Panel1",    8,  52,   0,   0},
    {"Label17",     "Panel1",    8,  69,   0,   0},
    {"Edit7",       "Panel1",   48,  64,  33,  24},
    {"Label18",     "Panel1",   84,  69,   0,   0},
    {"Label16",     "Panel1",    8,  92,   0,   0},
    {"Edit8",       "Panel1",   48,  88,  33,  24},
    {"Label19",     "Panel1",   84,  90,   0,   0},
    {"Label1",      "Panel1",    8, 116,   0,   0},
    {"Edit1",       "Panel1",   72, 112,  57,  24},
    {"Label20",     "Panel1",  135, 116,   0,   0},
    {"Label2",      "Panel1",  136,   8,   0,   0},
    {"ComboBox3",   "Panel1",  136,  28, 169,  24},
    {"Label11",     "Panel1",  136,  60,   0,   0},
    {"Edit2",       "Panel1",  200,  56, 105,  24},
    {"Label12",     "Panel1",  136,  84,   0,   0},
    {"Edit3",       "Panel1",  200,  80, 105,  24},
    {"Label13",     "Panel1",    8, 140,   0,   0},
    {"ComboBox4",   "Panel1",  200, 136, 105,  24},
    {"Label21",     "Panel1",    8, 164,   0,   0},
    {"ComboBox5",   "Panel1",  200, 160, 105,  24},
    {"RadioGroup1", "Panel1",    8, 184, 145,  41},
    {"RadioGroup2", "Panel1",  160, 184, 145,  41},
    {"CheckBox1",   "Panel1",    8, 232, 145,  17},
    {"CheckBox2",   "Panel1",  152, 232, 105,  17},
    {"CheckBox3",   "Panel1",  256, 232, 129,  17},
    {"CheckBox4",   "Panel1",  384, 232, 105,  17},
    {"Label3",      "Panel1",    8, 256,   0,   0},
    {"Edit4",       "Panel1",  200, 252,  57,  24},
    {"Label4",      "Panel1",  264, 256,   0,   0},
    {"Label5",      "Panel1",    8, 280,   0,   0},
    {"Edit5",       "Panel1",  200, 276,  57,  24},
    {"Label8",      "Panel1",  264, 280,   0,   0},
    {"Label9",      "Panel1",    8, 304,   0,   0},
    {"Edit6",       "Panel1",  200, 300,  57,  24},
    {"Label10",     "Panel1",  264, 304,   0,   0},
    {"Label14",     "Panel1",    8, 328,   0,   0},
    {"Edit9",       "Panel1",  200, 324,  57,  21},
    {"Label22",     "Panel1",  264, 328,   0,   0},
    {"RadioGroup3", "Panel1",    8, 352, 145,  65},
    {"GroupBox1",   "Panel1",  157, 352, 332,  67},
    {"CheckBox5",   "GroupBox1", 8,  16, 169,  17},
    {"CheckBox6",   "GroupBox1", 8,  32, 191,  17},
    {"CheckBox7",   "GroupBox1", 8,  48, 193,  17},
    {"CheckBox8",   "GroupBox1", 210, 16, 119, 17},
    {"CheckBox9",   "GroupBox1", 210, 32, 119, 17},
    {"Memo1",       "Panel1",  312,   0, 177, 225},
    {"LabelM",      "Panel1",    1, 421, 492,  16},
    {"Button1",     "Panel2",    4,   4,  85,  35},
    {"Button2",     "Panel2",  100,   4, 130,  35},
    {"Button3",     "Panel2",  240,   4, 130,  35},
};

/// The controls Tab visits, in order; after the last it returns to the first.
inline constexpr const char *kDesignedTabOrder[] = {
    "ComboBox1", "ComboBox2",   "ComboBox3",   "Edit1",     "Edit2",     "Edit3",
    "Edit4",     "ComboBox4",   "Edit7",       "Edit8",     "CheckBox1", "CheckBox2",
    "ComboBox5", "RadioGroup1", "RadioGroup2", "CheckBox3", "CheckBox4", "Edit5",
    "Edit6",     "Edit9",       "RadioGroup3", "CheckBox5", "CheckBox6", "CheckBox7",
    "CheckBox8", "CheckBox9",   "Button1",     "Button2",
    "Button3"};
// clang-format on
