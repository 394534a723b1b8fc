/*
 * Generates a whole product record from one macro list of name, type and parameter type: the pure
 * virtual setter and getter pairs of iItens, their overrides in TItens and the fields behind them.
 * The list is expanded three times, each time with another macro, so a property added or removed
 * there changes interface, implementation and storage together. Callers obtain the object from
 * TItens::New as a shared pointer to iItens, chain setters on it and read it back through the
 * getters. No setter looks at another property, so they can be called in whatever order suits the
 * caller.
 */
#pragma once

#include <QString>

#include <memory>

namespace vx::registers {

// The 52 properties of a product as it will be sold, in declaration order:
// (name, C++ type, parameter type).
#define VX_ITENS_PROPRIEDADES(X)                                                                                       \
    X(Negativo, QString, const QString &)                                                                              \
    X(NAOVEMBALANCA, QString, const QString &)                                                                         \
    X(cdemp, int, int)                                                                                                 \
    X(cditem, int, int)                                                                                                \
    X(cdgru, int, int)                                                                                                 \
    X(cdfpgit, int, int)                                                                                               \
    X(deitem, QString, const QString &)                                                                                \
    X(defat, QString, const QString &)                                                                                 \
    X(obsitem, QString, const QString &)                                                                               \
    X(localest, QString, const QString &)                                                                              \
    X(barcodeit, QString, const QString &)                                                                             \
    X(pagimp, QString, const QString &)                                                                                \
    X(cod_do_fab, QString, const QString &)                                                                            \
    X(cfopint, QString, const QString &)                                                                               \
    X(cfopext, QString, const QString &)                                                                               \
    X(clasfis, QString, const QString &)                                                                               \
    X(ecfcst, QString, const QString &)                                                                                \
    X(undven, QString, const QString &)                                                                                \
    X(mrcitem, QString, const QString &)                                                                               \
    X(codcst, QString, const QString &)                                                                                \
    X(locfotitem, QString, const QString &)                                                                            \
    X(ItProdSN, QString, const QString &)                                                                              \
    X(hora, QString, const QString &)                                                                                  \
    X(horait, QString, const QString &)                                                                                \
    X(cest, QString, const QString &)                                                                                  \
    X(tpcomven, QString, const QString &)                                                                              \
    X(VendMultEmb, QString, const QString &)                                                                           \
    X(MatPrima, QString, const QString &)                                                                              \
    X(itemcomple_iv, QString, const QString &)                                                                         \
    X(NumSerie, QString, const QString &)                                                                              \
    X(Precopromo, double, double)                                                                                      \
    X(precoatac, double, double)                                                                                       \
    X(preco, double, double)                                                                                           \
    X(custlq, double, double)                                                                                          \
    X(notifica_p, double, double)                                                                                      \
    X(precomin, double, double)                                                                                        \
    X(Aliquota, double, double)                                                                                        \
    X(rest_icms, double, double)                                                                                       \
    X(icms_l, double, double)                                                                                          \
    X(icms_f, double, double)                                                                                          \
    X(pesobr, double, double)                                                                                          \
    X(cdgruit, int, int)                                                                                               \
    X(ValcmpMd, double, double)                                                                                        \
    X(CustoMd, double, double)                                                                                         \
    X(percom, double, double)                                                                                          \
    X(perccomgru, double, double)                                                                                      \
    X(comlinha, double, double)                                                                                        \
    X(pcomven, double, double)                                                                                         \
    X(qtembitem, double, double)                                                                                       \
    X(txTab, double, double)                                                                                           \
    X(SaldoLocal, double, double)                                                                                      \
    X(Saldogeral, double, double)

// One product to be sold, as the product reader fills it. Each property has
// a setter that returns the object itself, so calls chain, and a getter;
// both bear the property's name. It reads nothing and checks nothing.
class iItens
{
public:
    // Virtual so that deleting an object through an iItens pointer runs the destructor of TItens
    // and releases its strings.
    virtual ~iItens() = default;
// Setter and getter are overloads told apart by their argument: preco(9.5) stores the number and
// returns the object, preco() const returns the number. Because the setter's result is again an
// iItens &, item.cditem(7).preco(9.5) sets both properties without the caller knowing TItens.
#define VX_ITENS_DECLARA(nome, tipo, parametro)                                                                        \
    virtual iItens &nome(parametro valor) = 0;                                                                         \
    virtual tipo nome() const = 0;
    // X(cditem, int, int) becomes a pure virtual iItens &cditem(int valor) and a pure virtual int
    // cditem() const. The helper macro is undefined right after use, so its name does not reach
    // the files that include this header, while VX_ITENS_PROPRIEDADES has to stay defined for the
    // two expansions in TItens.
    VX_ITENS_PROPRIEDADES(VX_ITENS_DECLARA)
#undef VX_ITENS_DECLARA
};

// Needs no constructor of its own: each field carries its initializer, and New relies on the
// implicit default constructor through make_shared.
class TItens final : public iItens
{
public:
    // The object lives while a reference to it is held.
    static std::shared_ptr<iItens> New();

// The field's name is pasted together from m_ and the property's name, so X(preco, double, double)
// reads and writes m_preco. Text arrives by const reference and is assigned to the field, and the
// getter returns it by value; a caller holding the result therefore cannot change the record, only
// a setter can.
#define VX_ITENS_IMPLEMENTA(nome, tipo, parametro)                                                                     \
    iItens &nome(parametro valor) override                                                                             \
    {                                                                                                                  \
        m_##nome = valor;                                                                                              \
        return *this;                                                                                                  \
    }                                                                                                                  \
    tipo nome() const override { return m_##nome; }
    // Uses the same list as the interface. A property declared in iItens but missing here would
    // leave TItens abstract, and New would no longer compile.
    VX_ITENS_PROPRIEDADES(VX_ITENS_IMPLEMENTA)
#undef VX_ITENS_IMPLEMENTA

private:
// The empty braces value-initialize the field: an int starts at 0, a double at 0.0 and a QString
// as a null string. A number that was never set therefore reads the same as one set to zero, and
// the record keeps no mark of which properties were filled.
#define VX_ITENS_CAMPO(nome, tipo, parametro) tipo m_##nome{};
    // Fields are laid out in the order of the list. Reordering or extending it moves fields and
    // virtual functions, so everything built against this header has to be recompiled with it.
    VX_ITENS_PROPRIEDADES(VX_ITENS_CAMPO)
#undef VX_ITENS_CAMPO
};

} // namespace vx::registers
