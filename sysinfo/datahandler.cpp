/*
 * Defines the text constants both editions share: the largest and zero amount texts, the business
 * codes and the attachment's name.
 */
#include "sysinfo/datahandler.h"

#include "platform/codepage.h"

const std::string MaxAmountText = "9999999999999.99";
const std::string ZeroAmountText = "0.00";

// The initialisers must number kBusinessCodeCount: 15 shared plus 1 under QV_EDITION_V1 is 16, or
// 15 plus 24 is 39. Too few would leave empty strings at the end.
const std::array<std::string, kBusinessCodeCount> BusinessCodes = {
    "N01010", "N02010", "N02020", "N02030", "N02031", "N02040", "N02041", "N03010", "N03020", "N03030",
    "N04010", "N04020", "N04030", "N02032", "N05010",
#if QV_EDITION_V1
    "N06010",
#else
    "N05020", "N07010", "N05030", "N06010", "N06011", "N14010", "N08010", "N08020", "N09010", "N11010",
    "N13010", "N19010", "N10010", "N15010", "N15020", "N16010", "N16011", "N16012", "N07020", "N07030",
    "N17010", "N17020", "N18010", "N20010",
#endif
};

const std::string AttachmentText = platform::GbkText("附件");
