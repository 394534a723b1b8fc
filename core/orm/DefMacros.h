#pragma once

// The vocabulary of the table definition files (core/entities/defs/*.def).
// A definition file lists one table, one line per column in declaration
// order:
//
//   VX_TABLE(TT_EMP, T_EMP, 0)
//   VX_COL(CDEMP, Integer, Key | AutoInc, Int)
//   VX_COL(DEEMP, string, 0, Varchar(40))
//
// VX_COL(property, property type, marks, SQL type)
// VX_COLN(property, "column mark", property type, marks, SQL type)
// VX_COLX(property, "column mark" or nullptr, property type, marks, "default" or nullptr, hooks or nullptr, SQL type)
// VX_COLC(property, property type, marks, hooks, SQL type): a getter that asks the database
//
// After the columns, what the schema holds that the entity does not map
// (the columns the versions added and nothing reads here), in the schema's
// DDL only:
//
// VX_SCHEMA(column, property type, marks, "default" or nullptr, SQL type)
// VX_SCHEMA_DEFAULT(mapped column, NotNull or 0, "default" or nullptr): the
//   schema's default and NOT NULL of a column the entity maps
//
// Marks are ColumnFlag bits joined by "|", and at most one reference mark:
// References("T_CLI", "CDCLI") on a column that holds a customer's code,
// or one of the named marks below (CustomerCode stands for that one). A row of the
// named table is not removed while any column marked with its key holds it
// (core/dm/Referencias.h).
//
// Defaults that differ between the engines are tokens: {agora}, {falso},
// {uuid}.
//
// Property types are the original's: string, Integer, SmallInt, Currency,
// Double, Real, TDateTime, TTime, Boolean. SQL types: Varchar(n) and Char(n)
// for widths the original fixed, Sized(n) for widths chosen here for what the
// column holds, LongText, Int, Small, Big, Numeric(p,s), Num (NUMERIC(18,4)
// chosen here), DateTime, Date, Time, Bit, Blob (bytes). The same file expands into the
// entity's metadata (RecordDefinition.inc) and into its typed accessors
// (RecordBody.inc), so the two cannot drift; the build writes the class
// around them (vx_add_entities, tools/GenerateEntities.cmake).

#include "core/orm/TableDef.h"

namespace vx::orm::defs {

using namespace ::vx::orm::ColumnFlag;

constexpr SqlType Varchar(int n) { return {SqlKind::Varchar, std::uint16_t(n), 0, false}; }
constexpr SqlType Char(int n) { return {SqlKind::Char, std::uint16_t(n), 0, false}; }
constexpr SqlType Sized(int n) { return {SqlKind::Varchar, std::uint16_t(n), 0, true}; }
constexpr SqlType Numeric(int p, int s) { return {SqlKind::Numeric, std::uint16_t(p), std::uint8_t(s), false}; }
inline constexpr SqlType Num{SqlKind::Numeric, 18, 4, true};
inline constexpr SqlType LongText{SqlKind::LongText, 0, 0, false};
inline constexpr SqlType Int{SqlKind::Integer, 0, 0, false};
inline constexpr SqlType Small{SqlKind::SmallInt, 0, 0, false};
inline constexpr SqlType Big{SqlKind::BigInt, 0, 0, false};
inline constexpr SqlType DateTime{SqlKind::DateTime, 0, 0, false};
inline constexpr SqlType Date{SqlKind::Date, 0, 0, false};
inline constexpr SqlType Time{SqlKind::Time, 0, 0, false};
inline constexpr SqlType Bit{SqlKind::Boolean, 0, 0, false};
inline constexpr SqlType Blob{SqlKind::Binary, 0, 0, false};

// The marks of one column: flag bits and the key it refers to.
struct Marks
{
    std::uint32_t bits = 0;
    KeyRef references;
};

constexpr Marks References(const char *table, const char *column) { return {0, {table, column}}; }
// The keys most columns refer to.
inline constexpr Marks ProductCode = References("T_ITENS", "CDITEM");
inline constexpr Marks CustomerCode = References("T_CLI", "CDCLI");
inline constexpr Marks SupplierCode = References("T_FOR", "CDFOR");
inline constexpr Marks CityCode = References("T_CID", "AUTOCOD");
inline constexpr Marks StateCode = References("T_UF", "CDUF");
inline constexpr Marks PaymentTypeCode = References("T_TPGTO", "CDTPG");
inline constexpr Marks PaymentConditionCode = References("T_FPGTO", "CDFPG");
inline constexpr Marks AccountCode = References("T_PLACON", "CODRED");
inline constexpr Marks SalespersonCode = References("T_VENDE", "CDVEN");
// A bank or bearer: the carrier's number, which carriers hold as text.
inline constexpr Marks CarrierCode = References("T_BCO", "CDBAN");

constexpr Marks marks(std::uint32_t bits) { return {bits, {}}; }
constexpr Marks marks(Marks m) { return m; }
constexpr Marks operator|(Marks a, std::uint32_t b) { return {a.bits | b, a.references}; }
constexpr Marks operator|(std::uint32_t a, Marks b) { return {a | b.bits, b.references}; }

} // namespace vx::orm::defs

// Property type tokens to C++ types.
#define VX_ORM_CPP_string QString
#define VX_ORM_CPP_Integer int
#define VX_ORM_CPP_SmallInt qint16
#define VX_ORM_CPP_Currency ::vx::Currency
#define VX_ORM_CPP_Double double
#define VX_ORM_CPP_Real double
#define VX_ORM_CPP_TDateTime QDateTime
#define VX_ORM_CPP_TTime QTime
#define VX_ORM_CPP_Boolean bool

#define VX_ORM_ARG_string const QString &
#define VX_ORM_ARG_Integer int
#define VX_ORM_ARG_SmallInt qint16
#define VX_ORM_ARG_Currency ::vx::Currency
#define VX_ORM_ARG_Double double
#define VX_ORM_ARG_Real double
#define VX_ORM_ARG_TDateTime const QDateTime &
#define VX_ORM_ARG_TTime const QTime &
#define VX_ORM_ARG_Boolean bool

#define VX_ORM_VT_string ::vx::orm::ValueType::String
#define VX_ORM_VT_Integer ::vx::orm::ValueType::Integer
#define VX_ORM_VT_SmallInt ::vx::orm::ValueType::SmallInt
#define VX_ORM_VT_Currency ::vx::orm::ValueType::Currency
#define VX_ORM_VT_Double ::vx::orm::ValueType::Double
#define VX_ORM_VT_Real ::vx::orm::ValueType::Real
#define VX_ORM_VT_TDateTime ::vx::orm::ValueType::DateTime
#define VX_ORM_VT_TTime ::vx::orm::ValueType::Time
#define VX_ORM_VT_Boolean ::vx::orm::ValueType::Boolean

#define VX_COL(prop, type, flags, ...) VX_COLX(prop, nullptr, type, flags, nullptr, nullptr, __VA_ARGS__)
#define VX_COLN(prop, col, type, flags, ...) VX_COLX(prop, col, type, flags, nullptr, nullptr, __VA_ARGS__)
#define VX_COLH(prop, type, flags, hooks, ...) VX_COLX(prop, nullptr, type, flags, nullptr, hooks, __VA_ARGS__)
