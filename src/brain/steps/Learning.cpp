/*
 * Learns from what the user says and answers from what was learned. Most learners turn b.InMessage
 * to the bot's point of view with ConvertToBotPerspective and store it with
 * b.shared.memory.AddToMemory, or set a value in b.shared.variables. PhoneNumberLearner instead
 * rewrites b.InMessage in place, so any step after it sees a plain sentence about a telephone
 * number. WhatEqualsHandler and PhoneNumberListHandler read memory back by resetting its cursor
 * and then calling FindPreviousMention or PreviousStatement until empty text ends the walk.
 */
#include "brain/steps/Learning.h"

#include <array>

#include "brain/SmartArse.h"
#include "knowledge/Learning.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/PointOfView.h"
#include "text/Arithmetic.h"
#include "text/NumberWords.h"
#include "text/Pattern.h"
#include "text/TextOps.h"
#include "text/Variables.h"

namespace zerelda {

namespace {

// Messages that speak of a telephone already; the learner leaves them alone.
constexpr std::array<TextView, 6> kAlreadyATelephone = {U" tel*",    U"*phone*",  U"*telephone*",
                                                        U"*mobile*", U"*number*", U"* num *"};

constexpr std::array<TextView, 4> kAsksForNumbers = {U"*Tel*", U"*Number*", U"*Telephone*", U"*mobile*"};

// The only words a request for the telephone list may be made of.
constexpr std::array<TextView, 23> kNumberListWords = {
    U"Telephone", U"Tel",   U"phone", U"mobile", U"number", U"tell", U"show", U"list", U"view",   U"say", U"me", U"you",
    U"your",      U"those", U"them",  U"will",   U"the",    U"can",  U"must", U"all",  U"please", U"a",   U"if"};

// Consulted only after IsListedNumber finds no telephone word, so a statement saying "account" is
// dropped unless it also says "mobile" or another telephone word.
constexpr std::array<TextView, 14> kNotATelephoneNumber = {U"*there *", U"*amount*",   U"*value*",
                                                           U"*approx*", U"*roughly*",  U"*account*",
                                                           U"*code*",   U"*Password*", U"*[!a-z]Pass[!a-z]*",
                                                           U"*ICQ*",    U"*serial*",   U"*registration number*",
                                                           U"* was *",  U"* were *"};

bool HasLetter(TextView text) {
  for (char32_t c : text) {
    if (IsLetter(c)) return true;
  }
  return false;
}

// Case-insensitive, and each allowed word also counts with a trailing "s", so "numbers" and
// "phones" pass.
bool IsNumberListWord(const Text& word) {
  for (TextView allowed : kNumberListWords) {
    if (EqualNoCase(word, allowed) || EqualNoCase(word, Text(allowed) + U"s")) return true;
  }
  return false;
}

// True only when every token is a list word: "show me your mobile numbers" passes, while "show me
// the mobile numbers for Bob" fails on "for". The loop stops at the first empty token.
bool AsksForNumberList(TextView message) {
  if (!MatchesAny(message, kAsksForNumbers)) return false;
  TokenReader tokens(message);
  for (Text word = tokens.Next(); !word.empty(); word = tokens.Next()) {
    if (!IsNumberListWord(word)) return false;
  }
  return true;
}

// The order of the tests decides the result. Questions are never listed and the six-# run is
// required. A telephone word then accepts at once, and only after that can the exclusion words
// reject. Last, a number with letters on both sides, as inside a sentence, is refused.
bool IsListedNumber(const Text& statement) {
  if (Contains(statement, U"?")) return false;
  if (!MatchesPattern(statement, U"*######*")) return false;
  if (Contains(statement, U"telephone") || Contains(statement, U"phone") || Contains(statement, U"mobile") ||
      MatchesPattern(statement, U"* tel *")) {
    return true;
  }
  if (MatchesAny(statement, kNotATelephoneNumber)) return false;
  return !MatchesPattern(statement, U"*[a-z]* *######* *[a-z]*");
}

// The find is a quick test before the pattern, which also needs a letter first, so "x=3" qualifies
// and "3=x" does not.
bool IsVariableStatement(TextView text) {
  return text.find(U'=') != TextView::npos && MatchesPattern(text, U"[a-z]*=*");
}

// A value that is a number, not an error text or a word.
bool IsNumberValue(const Text& value) { return !value.empty() && !HasLetter(value); }

}  // namespace

void DefinitionParser(SmartArse& b) {
  // Every stored statement comes through here at start-up.
  b.shared.conversation.Nouns.Add(DefinitionNoun(b.InMessage));
}

// Only a letter, a space, the local dialling code, a space and a three-# run trigger the rewrite.
// The text before the code becomes the name and the text after it the number. A suffix containing
// a letter leaves the message untouched. OutMessage is never set here.
void PhoneNumberLearner(SmartArse& b) {
  Text& message = b.InMessage;
  if (MatchesAny(message, kAlreadyATelephone)) return;
  const Text code = LocalDiallingCode(*b.shared.ports.files);
  if (!MatchesPattern(message, U"*[a-z] " + code + U" ###*")) return;
  const Text name = TextBetween(U"", code, message);
  const Text rest = TextBetween(code, U"", message);
  if (HasLetter(rest)) return;
  message = name + U"'s telephone number is " + code + U" " + rest;
}

// Works on a copy in b.recall.ChangedMessage, so InMessage stays as typed. The right side is
// evaluated against the current variables, and a result containing letters stops the step before
// anything is set. The saved "name=value." form is what RestoreVariable reads back.
void VariableAssignmentHandler(SmartArse& b) {
  if (!IsVariableStatement(b.InMessage)) return;
  Text& changed = b.recall.ChangedMessage;
  changed = b.InMessage;
  ConvertToBotPerspective(b.shared.conversation, changed);
  const Text value = EvaluateArithmetic(TextView(TextBetween(U"=", U"", changed)), b.shared.variables);
  if (!IsNumberValue(value)) return;
  const Text name = TextBetween(U"", U"=", changed);
  SetVariable(b.shared.variables, name, value);
  b.OutMessage = name + U" is " + value + U".";
  b.shared.memory.AddToMemory(name + U"=" + value + U".");
}

// Uses SwapPerspective rather than the conversation-aware converter. On a false return, variables
// are left unchanged.
bool RestoreVariable(SmartArse& b, TextView statement) {
  if (!IsVariableStatement(statement)) return false;
  Text swapped(statement);
  SwapPerspective(swapped);
  const Text value = EvaluateArithmetic(TextView(TextBetween(U"=", U"", swapped)), b.shared.variables);
  if (!IsNumberValue(value)) return false;
  SetVariable(b.shared.variables, TextBetween(U"", U"=", swapped), value);
  return true;
}

// The cursor is reset first, so each search starts afresh rather than where an earlier walk
// stopped. Stored questions are skipped, and the first statement saying "x equals" or "x=" is
// returned word for word.
void WhatEqualsHandler(SmartArse& b) {
  if (!MatchesPattern(b.InMessage, U"*what does * equal[?]*")) return;
  // Always answered once it gets here, so a converted copy will do.
  Text question = b.InMessage;
  ConvertToBotPerspective(b.shared.conversation, question);
  const Text x = TextBetween(U"what does", U"equal", question);
  MemoryStore& memory = b.shared.memory;
  ResetMemoryCursor(memory);
  for (Text statement = FindPreviousMention(memory, x); !statement.empty();
       statement = FindPreviousMention(memory, x)) {
    if (Contains(statement, U"?")) continue;
    if (!MatchesPattern(statement, U"*" + x + U" equals*") && !MatchesPattern(statement, U"*" + x + U"=*")) continue;
    b.OutMessage = statement;
    return;
  }
  b.OutMessage = U"I dont know what " + x + U" equals.";
}

// Each match is preceded by kCrLf, so a non-empty list starts with a line break and holds one
// statement per line.
void PhoneNumberListHandler(SmartArse& b) {
  if (!AsksForNumberList(b.InMessage)) return;
  MemoryStore& memory = b.shared.memory;
  Text list;
  ResetMemoryCursor(memory);
  for (Text statement = PreviousStatement(memory); !statement.empty(); statement = PreviousStatement(memory)) {
    if (!IsListedNumber(statement)) continue;
    list += kCrLf;
    list += statement;
  }
  b.OutMessage = list.empty() ? Text(U"Sorry, I don't know any telephone numbers.") : list;
}

// This learner and the two below only pass memory, the conversation and the message on to the
// knowledge library.
void SynonymLearner(SmartArse& b) { LearnSynonyms(b.shared.memory, b.shared.conversation, b.InMessage); }

void StatementLearner(SmartArse& b) { LearnKindOf(b.shared.memory, b.shared.conversation, b.InMessage); }

void TypesAndTensesLearner(SmartArse& b) { LearnTypes(b.shared.memory, b.shared.conversation, b.InMessage); }

// Users named "QW" are skipped, as are empty text, questions and messages holding a command word.
// The text must either have "=" with a character on each side or be two or more words ending in a
// full stop, so "cats purr." is stored and "hello." is not.
void PlainStatementLearner(SmartArse& b) {
  const Text& message = b.InMessage;
  if (EqualNoCase(b.shared.conversation.UserName, U"QW")) return;
  if (message.empty() || Contains(message, U"?")) return;
  if (!MatchesPattern(message, U"*?=?*") && !MatchesPattern(message, U"*? ?*.")) return;
  if (!FindCommandWord(message).empty()) return;
  Text statement = message;
  ConvertToBotPerspective(b.shared.conversation, statement);
  b.shared.memory.AddToMemory(statement);
}

}  // namespace zerelda
