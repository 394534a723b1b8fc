#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vx::test {

// The customer's government-body flags, each with whether the
// tax-classification request calls the sale a purchase by the government.
struct MarcaDeOrgaoDoGoverno
{
    const char *marca;
    bool compraGoverno;
};
inline constexpr MarcaDeOrgaoDoGoverno MarcasDeOrgaoDoGoverno[] = {{"S", true}, {"N", false}, {"X", false}, {"", false}};

// The request's two cities (the customer's as the taxable event's place, the
// company's as "cod_municipio_destinatario") and its government flag.
inline void ConferirCidadesECompraGoverno(const QByteArray &corpo, int ibgeDoCliente, int ibgeDaEmpresa,
                                          bool compraGoverno)
{
    const QJsonObject o = QJsonDocument::fromJson(corpo).object();
    EXPECT_EQ(o.value(QStringLiteral("cod_municipio_fg_ibs")).toInteger(), ibgeDoCliente) << "the customer's city";
    EXPECT_EQ(o.value(QStringLiteral("cod_municipio_destinatario")).toInteger(), ibgeDaEmpresa) << "the company's city";
    ASSERT_TRUE(o.value(QStringLiteral("compra_governo")).isBool()) << corpo.toStdString();
    EXPECT_EQ(o.value(QStringLiteral("compra_governo")).toBool(), compraGoverno);
}

} // namespace vx::test
