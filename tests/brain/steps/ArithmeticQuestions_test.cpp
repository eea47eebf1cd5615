#include <gtest/gtest.h>

#include "BrainFixture.h"
#include "brain/steps/ArithmeticQuestions.h"
#include "text/Variables.h"

namespace zerelda {
namespace {

class ArithmeticQuestions : public BrainFixture {};

TEST_F(ArithmeticQuestions, CountTo) {
  CheckReplies(&CountToHandler, {
                                    {U"Count to five.", U" 1. 2. 3. 4. 5."},
                                    {U"Count all the way to 3.", U" 1. 2. 3."},
                                    {U"Count up to two.", U" 1. 2."},
                                    {U"Count to 51.", U"I can't be bothered counting that far."},
                                    {U"Count to zero.", U" 0."},
                                    {U"Count to 2.5.", U" 1. 2."},
                                    {U"Count the sheep.", U""},
                                    {U"Can you count to 3.", U""},
                                });
  Text fifty;
  for (int i = 1; i <= 50; ++i) fifty += U" " + FromUtf8(std::to_string(i)) + U".";
  EXPECT_EQ(Run(&CountToHandler, U"Count to 50."), fifty);
}

TEST_F(ArithmeticQuestions, AddNumbers) {
  CheckReplies(&AddNumbersHandler, {
                                       {U"Add 3, 4 and 5.", U"12"},
                                       {U"3 4 5.", U"12"},
                                       {U"Add together twenty and one hundred and one.", U"121"},
                                       {U"Add 5 and 0.", U""},
                                       {U"Add apples and 5.", U""},
                                       {U"Add 5.", U""},
                                       {U"I have 3 cats and 4 dogs.", U""},
                                   });
}

TEST_F(ArithmeticQuestions, ArithmeticQuestion) {
  CheckReplies(&ArithmeticQuestionHandler, {
                                               {U"What is 7 times 6?.", U"42."},
                                               {U"What is twenty five plus one hundred and six?.", U"131."},
                                               {U"What is 10 divided by 0?.", U"Thou shalt not divide by zero!"},
                                               {U"What is 2+3*4?.", U"20."},
                                               {U"5+3.", U"8."},
                                               {U"what is 20 percent of 50?.", U"10."},
                                               {U"What is half of 10?.", U"5."},
                                               {U"How many 3 are there in 12?.", U"4."},
                                               {U"How many 4 are there within a 20?.", U"5."},
                                               {U"What is 5 added to 3?.", U"8."},
                                               {U"Calculate 6 7?.", U"42."},
                                               {U"Why is 2+2 4?.", U""},
                                               {U"What is 1/2/2003?.", U""},
                                               {U"What is the time?.", U""},
                                               {U"I have 5+3 apples.", U""},
                                               {U"What is 2*(5+3?.", U"Error:- Missing closing bracket."},
                                           });
}

TEST_F(ArithmeticQuestions, UsesTheUsersVariables) {
  SetVariable(shared.variables, U"x", U"5");
  EXPECT_EQ(Run(&ArithmeticQuestionHandler, U"What is x times 2?."), U"10.");
}

TEST_F(ArithmeticQuestions, ConvertNumber) {
  CheckReplies(&ConvertNumberHandler, {
                                          {U"Convert 123.", U"It is: one hundred and twenty three."},
                                          {U"Convert 0.", U"It is: Zero."},
                                          {U"Convert 1234567890.", U"It is: 1234567890."},
                                          {U"Please convert 3.05 for me.", U"It is: three point five for me."},
                                          {U"Convert this.", U""},
                                      });
}

}  // namespace
}  // namespace zerelda
