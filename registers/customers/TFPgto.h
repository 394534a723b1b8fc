#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

namespace vx {
class Session;
}

namespace vx::registers {

// One payment condition (a row of t_fpgto) with the values derived from it.
// A plain value object: it reads nothing and checks nothing.
class TFPgto
{
public:
#define VX_FPGTO_CAMPO(nome, tipo, parametro)                                                                          \
    tipo get##nome() const { return m_##nome; }                                                                        \
    void set##nome(parametro valor) { m_##nome = valor; }
#define VX_FPGTO_CAMPOS(X)                                                                                             \
    X(cdfpg, int, int)                                                                                                 \
    X(defpg, QString, const QString &)                                                                                 \
    X(Restrv, QString, const QString &)                                                                                \
    X(disp_bloq, QString, const QString &)                                                                             \
    X(codred, int, int)                                                                                                \
    X(impExpsn, QString, const QString &)                                                                              \
    X(dispven, QString, const QString &)                                                                               \
    X(enviapalm, QString, const QString &)                                                                             \
    X(codtab, int, int)                                                                                                \
    X(ativosn, QString, const QString &)                                                                               \
    X(DtAltFPG, QDateTime, const QDateTime &)                                                                          \
    X(Cartao, QString, const QString &)                                                                                \
    X(ParcelasCartao, int, int)                                                                                        \
    X(ParcelasBoleto, int, int)
    VX_FPGTO_CAMPOS(VX_FPGTO_CAMPO)
#undef VX_FPGTO_CAMPO

private:
#define VX_FPGTO_MEMBRO(nome, tipo, parametro) tipo m_##nome{};
    VX_FPGTO_CAMPOS(VX_FPGTO_MEMBRO)
#undef VX_FPGTO_MEMBRO
#undef VX_FPGTO_CAMPOS
};

// The values a condition derives from its description and its instalment
// rows: a description with an "X" and no rows is a card condition of the
// number before the first "X" ("3X" gives "S" and 3); rows make it a boleto
// condition. A description whose text before the "X" is not a number is not
// a card condition ("N", 0), never a failure.
struct DerivadosDaCondicao
{
    QString Cartao = QStringLiteral("N");
    int ParcelasCartao = 0;
    int ParcelasBoleto = 0;
};
DerivadosDaCondicao DerivarCondicao(const QString &defpg, int linhasDeParcelas);

// Reads condition `cdfpg` in one statement (NULLs replaced by the
// condition's defaults, the description trimmed and cut to 30 characters,
// the instalment rows counted); null when there is none, so a caller cannot
// take an empty record for a real condition.
std::unique_ptr<TFPgto> CarregarFormaPagamento(Session &session, int cdfpg);

} // namespace vx::registers
