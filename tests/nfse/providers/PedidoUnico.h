#pragma once

// The check the city-system tests make after a send that must go through:
// no errors, and exactly the one request on the stand-in, which the test
// then reads.
#include "fiscal/nfse/core/RespostasNFSe.h"
#include "tests/nfse/MensagensDeTeste.h"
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

} // namespace vx::test
