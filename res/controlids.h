#pragma once

// Control ids of the dialogs, named once for the templates and the dialog
// code. Each dialog numbers its controls on its own, so the same number may
// name different controls in different dialogs (1035 is the storm's date, the
// city's name and the check list's Reset button). OK and Cancel are the
// framework's IDOK and IDCANCEL.

// The about box (template 100): five contact lines follow the first.
inline constexpr unsigned IDC_ABOUT_LINE1 = 1001;

// Storm information (template 107).
inline constexpr int IDC_STORM_DEPRESSION = 1009; // first of the three storm type buttons
inline constexpr int IDC_STORM_TROPICAL = 1010;
inline constexpr int IDC_STORM_HURRICANE = 1011;
inline constexpr int IDC_STORM_LATITUDE = 1004;
inline constexpr int IDC_STORM_LONGITUDE = 1003;
inline constexpr int IDC_STORM_WIND_SPEED = 1005;
inline constexpr int IDC_STORM_PRESSURE = 1006;
inline constexpr int IDC_STORM_PRESSURE_UNIT = 1034; // the "MB"/"IN" label
inline constexpr int IDC_STORM_DIRECTION = 1021;
inline constexpr int IDC_STORM_TRAVEL_SPEED = 1023;
inline constexpr int IDC_STORM_DATE = 1035;
inline constexpr int IDC_STORM_TIME = 1036;
inline constexpr int IDC_STORM_HALF_DAY = 1042; // the A.M./P.M. list
inline constexpr int IDC_STORM_NEW = 1024;
inline constexpr int IDC_STORM_DELETE = 1031;
inline constexpr int IDC_STORM_FIRST = 1029;
inline constexpr int IDC_STORM_PREV = 1025;
inline constexpr int IDC_STORM_NEXT = 1026;
inline constexpr int IDC_STORM_LAST = 1030;
inline constexpr int IDC_STORM_OK = 1015; // the default button; the dialog checks before it ends
inline constexpr int IDC_STORM_HELP = 1061;

// City information (template 141).
inline constexpr int IDC_CITY_NAME = 1035;
inline constexpr int IDC_CITY_LATITUDE = 1051;
inline constexpr int IDC_CITY_LONGITUDE = 1050;
inline constexpr int IDC_CITY_SHOW_ON_MAP = 1058;
inline constexpr int IDC_CITY_MARKER = 1059;
inline constexpr int IDC_CITY_FIRST = 1052;
inline constexpr int IDC_CITY_PREV = 1053;
inline constexpr int IDC_CITY_NEXT = 1054;
inline constexpr int IDC_CITY_LAST = 1055;
inline constexpr int IDC_CITY_NEW = 1056;
inline constexpr int IDC_CITY_DELETE = 1057;
inline constexpr int IDC_CITY_HELP = 1062;
inline constexpr int IDC_CITY_DISTANCE = 1065; // the text with the distance to the storm

// Check list (template 157): the 35 item boxes, then the buttons.
inline constexpr int IDC_CHECK_BABY_FOOD = 1000;
inline constexpr int IDC_CHECK_BABY_FORMULA = 1001;
inline constexpr int IDC_CHECK_BATTERIES = 1002;
inline constexpr int IDC_CHECK_BOOKS = 1003;
inline constexpr int IDC_CHECK_BOTTLED_WATER = 1004;
inline constexpr int IDC_CHECK_CAN_OPENER = 1005;
inline constexpr int IDC_CHECK_CANDLES = 1006;
inline constexpr int IDC_CHECK_DIAPERS = 1007;
inline constexpr int IDC_CHECK_PLATES = 1008;
inline constexpr int IDC_CHECK_WASHCLOTHS = 1009;
inline constexpr int IDC_CHECK_FIRST_AID = 1010;
inline constexpr int IDC_CHECK_FLASHLIGHTS = 1011;
inline constexpr int IDC_CHECK_FUEL = 1012;
inline constexpr int IDC_CHECK_ICE_CHEST = 1013;
inline constexpr int IDC_CHECK_LAMP_OIL = 1014;
inline constexpr int IDC_CHECK_LANTERNS = 1015;
inline constexpr int IDC_CHECK_MASKING_TAPE = 1016;
inline constexpr int IDC_CHECK_MATCHES = 1017;
inline constexpr int IDC_CHECK_CLOCK = 1018;
inline constexpr int IDC_CHECK_DROP_CLOTH = 1019;
inline constexpr int IDC_CHECK_RADIO = 1020;
inline constexpr int IDC_CHECK_MEDICINES = 1021;
inline constexpr int IDC_CHECK_STERNO = 1022;
inline constexpr int IDC_CHECK_TOILETRIES = 1023;
inline constexpr int IDC_CHECK_MEATS = 1024;
inline constexpr int IDC_CHECK_FRUITS = 1025;
inline constexpr int IDC_CHECK_SOUPS = 1026;
inline constexpr int IDC_CHECK_PUDDINGS = 1027;
inline constexpr int IDC_CHECK_MILK = 1028;
inline constexpr int IDC_CHECK_DRIED_FRUIT = 1029;
inline constexpr int IDC_CHECK_DRINKS = 1030;
inline constexpr int IDC_CHECK_SNACKS = 1031;
inline constexpr int IDC_CHECK_CONDIMENTS = 1032;
inline constexpr int IDC_CHECK_PEANUT_BUTTER = 1033;
inline constexpr int IDC_CHECK_COFFEE = 1034;
inline constexpr int IDC_CHECK_RESET = 1035;
inline constexpr int IDC_CHECK_HELP = 1069;
