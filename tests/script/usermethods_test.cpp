/*
 * Checks the lookups that find a project's own methods and tell their types: by name and kind of
 * result, by parameter position, and by name alone in a plain list. Methods are numbered from 1 in
 * list order, which leaves 0 free to mean not found.
 */
#include "script/tables/compiledtables.h"
#include "script/compiler/usermethods.h"

#include <gtest/gtest.h>

namespace {

QVMethodPtr method(const char* name, uint8_t returnType, std::vector<uint32_t> params = {})
{
    auto entry = std::make_shared<QVMethod>();
    entry->Name = name;
    entry->ReturnType = returnType;
    entry->ParamsArr = std::move(params);
    return entry;
}

} // namespace

TEST(UserMethodsTest, FindTellsMethodsApartByKindOfResult)
{
    UserMethods::List list;
    list.append(method("Total", QVMethod::ReturnNone));
    list.append(method("total", QVMethod::ReturnNumber));
    list.append(method("TOTAL", QVMethod::ReturnNumber));
    list.append(method("Name$", QVMethod::ReturnString));
    const UserMethods methods(list);
    // Entries 2 and 3 differ only in case, and the first of them is found. Entry 1 is passed over
    // because it returns nothing.
    EXPECT_EQ(methods.find("TOTAL", QVMethod::ReturnNumber), 2u);
    EXPECT_EQ(methods.find("Total", QVMethod::ReturnString), 0u);
    EXPECT_EQ(methods.find("name$", QVMethod::ReturnString), 4u);
    EXPECT_EQ(methods.find(" Name$", QVMethod::ReturnString), 0u);
    EXPECT_EQ(methods.method(4)->Name, "Name$");
    EXPECT_EQ(methods.method(5), nullptr);
    EXPECT_EQ(methods.method(0), nullptr);
}

TEST(UserMethodsTest, ParameterKindsComeFromTheParameterOperands)
{
    CompiledTables tables;
    // The operands are made first, since a method holds only their numbers, which have meaning in
    // these tables alone.
    const uint32_t number = tables.GetParamType(CompiledTables::NumberVariable, tables.GetNumberVariable("x"), 0);
    const uint32_t text = tables.GetParamType(CompiledTables::StringVariable, tables.GetStringVariable("s$"), 0);
    UserMethods::List list;
    list.append(method("Both", QVMethod::ReturnNumber, {number, text}));
    const UserMethods methods(list);
    EXPECT_EQ(methods.GetNthParamTypeUserFn(tables, 1, 0, 2), 1);
    EXPECT_EQ(methods.GetNthParamTypeUserFn(tables, 1, 1, 2), 2);
    // One argument for a method that takes two gives 0, whereas a method number that does not
    // exist gives -1.
    EXPECT_EQ(methods.GetNthParamTypeUserFn(tables, 1, 0, 1), 0);
    EXPECT_EQ(methods.GetNthParamTypeUserFn(tables, 2, 0, 2), -1);
}

TEST(UserMethodsTest, GetMethodTypeTrimsBothNames)
{
    UserMethods::List list;
    list.append(method(" Draw ", QVMethod::ReturnNone));
    list.append(method("Count", QVMethod::ReturnNumber));
    // Unlike find, this matches " Draw " without its blanks. A miss has to be -1 here, because 0
    // is a real answer.
    EXPECT_EQ(UserMethods::GetMethodType(list, "draw"), 0);
    EXPECT_EQ(UserMethods::GetMethodType(list, "  COUNT "), 1);
    EXPECT_EQ(UserMethods::GetMethodType(list, "Missing"), -1);
}
