// The plain records the shared state keeps: the member's account, one coin of the catalogue, one
// transaction of a history and one phone contact. Texts stay exactly as the server or the host sent them;
// readers convert flags with atoi and amounts with atof where they use them.
#pragma once

#include <cstdint>
#include <string>

// The signed-in member's account record: 20 texts, filled from "getMyInfo" in this order.
struct _J_MYINFO {
    std::string userno;
    std::string userid;
    std::string name;
    std::string phone;
    std::string mobile;
    std::string email;
    std::string boolEmail;
    std::string boolSms;
    std::string boolPush;
    std::string boolLunar;
    std::string levelCode;
    std::string regdate;
    std::string otpkey;
    std::string boolConfirmEmail;
    std::string boolConfirmMobile;
    std::string boolRealname;
    std::string imageIdentifyUrl;
    std::string imageMixUrl;
    std::string inviteUrl;
    std::string permission;
};

// One coin of the catalogue.
struct _J_COIN {
    std::string symbol;
    std::string name;
    std::string feeOut;
    std::string feeOutRatio;
    std::string cryptoCurrency;
    std::string price;
    bool addSelected = false;  // ticked in the add-wallet list
    bool addable = false;      // not yet one of my wallets
};

// One transaction of a history reply.
struct _J_TLIST {
    std::string txnid;
    std::string time;
    std::string regtime;
    std::string fromAddress;
    std::string fromName;
    std::string toAddress;
    std::string toName;
    std::string amount;
    std::string fee;
    std::string symbol;
    std::string txnTypeStr;
    std::string txnType;
    std::string status;
    std::string direction;
    std::string keyRelative;
};

// One contact of the device's contact list.
struct _J_MYPHONELIST {
    std::string name;
    std::string phone;
    std::int32_t index = 0;  // position in the host list's "payload" array
};
