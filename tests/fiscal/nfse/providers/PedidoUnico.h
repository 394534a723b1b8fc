#pragma once

// The check the city-system tests make after a send that must go through:
// no errors, and exactly the one request on the stand-in, which the test
// then reads.
#include "fiscal/nfse/core/RespostasNFSe.h"
#include "tests/fiscal/nfse/providers/ConferenciaDoCaso.h"
#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/support/StandIn.h"

#include <gtest/gtest.h>

namespace vx::test {

// `r` without errors and the city's one request in `pedido`; any other count
// is a fatal failure, so the caller wraps the call in
// ASSERT_NO_FATAL_FAILURE.
template <class Cidade>
void PedidoUnicoSemErros(Cidade &c, const vx::nfse::TNFSeWebserviceResponse &r, StandInRequest &pedido)
{
    EXPECT_TRUE(r.Erros.isEmpty()) << vx::nfse::test::erros(r).toStdString();
    const auto pedidos = c.recebidos();
    ASSERT_EQ(pedidos.size(), 1);
    pedido = pedidos.first();
}

// The city's one request for a batch the system took without errors under
// protocol `protocolo`, in `pedido`; a fatal failure otherwise, as above.
template <class Cidade>
void LoteAceitoNumPedido(Cidade &c, const QString &protocolo, StandInRequest &pedido)
{
    const vx::nfse::TNFSeEmiteResponse &r = c.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << CodigosDe(r).join(u',').toStdString() << " "
                                   << r.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(r.Protocolo, protocolo);
    ASSERT_EQ(c.quantos(), 1);
    pedido = c.recebidos().first();
}

// A send refused for want of the city parameter `parametro`: no success,
// and the first error X146 naming it.
inline void EsperarFaltaDoParametro(const vx::nfse::TNFSeWebserviceResponse &r, const QString &parametro)
{
    EXPECT_FALSE(r.Sucesso);
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_TRUE(r.Erros.value(0).Descricao.contains(parametro)) << r.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(r.Erros.value(0).Codigo, QStringLiteral("X146"));
}

} // namespace vx::test
