// The eight story chapters and the epilogue, each with its prepared game from "CampaignData".
#pragma once

#include "campaign/Chapter.h"

namespace Tremvoll::Kestrune::Logic::Campaign::Chapters {

class Chapter1 : public Chapter {
  public:
    Chapter1();
};

class Chapter2 : public Chapter {
  public:
    Chapter2();
};

class Chapter3 : public Chapter {
  public:
    Chapter3();
};

class Chapter4 : public Chapter {
  public:
    Chapter4();
};

class Chapter5 : public Chapter {
  public:
    Chapter5();
};

class Chapter6 : public Chapter {
  public:
    Chapter6();
};

class Chapter7 : public Chapter {
  public:
    Chapter7();
};

class Chapter8 : public Chapter {
  public:
    Chapter8();
};

// The epilogue, chapter 100.
class Rome : public Chapter {
  public:
    Rome();
};

}  // namespace Tremvoll::Kestrune::Logic::Campaign::Chapters
