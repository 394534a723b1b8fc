#pragma once

// The note the ABRASF 2.0x city-system tests send: RPS `numero` of series
// "A1" issued on 2026-12-29 by the settings' CNPJ (municipal registration
// 12345) in city 9990004, R$ 1.500,00 of item 01.07 at 5 % ISS, to a person
// taker in São Paulo whose name holds an "&"; `discriminacao` is the text
// each test sends to see how its city carries it.

#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/model/NFSe.h"

namespace vx::test::nfse {

inline void PreencherNotaABRASFv2(vx::nfse::TNFSe &n, const QString &numero, const QString &cnpj,
                                  const QString &discriminacao)
{
    using namespace vx::nfse;
    n.IdentificacaoRps.Numero = numero;
    n.IdentificacaoRps.Serie = QStringLiteral("A1");
    n.DataEmissao = n.DataEmissaoRps = QDateTime(QDate(2026, 12, 29), QTime(10, 0));
    n.Competencia = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    n.OptanteSimplesNacional = TnfseSimNao::snNao;
    auto &v = n.Servico.Valores;
    v.ValorServicos = *Decimal::parse(u"1500.00");
    v.ValorIss = *Decimal::parse(u"75.00");
    v.Aliquota = *Decimal::parse(u"5");
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    n.Servico.ItemListaServico = QStringLiteral("01.07");
    n.Servico.CodigoTributacaoMunicipio = QStringLiteral("0107");
    n.Servico.Discriminacao = discriminacao;
    n.Servico.CodigoMunicipio = QStringLiteral("9990004");
    n.Servico.MunicipioIncidencia = 9990004;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = cnpj;
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("12345");
    n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("52998224725");
    n.Tomador.RazaoSocial = QStringLiteral("Mercado Bom Preco & Filhos");
    n.Tomador.Endereco.Endereco = QStringLiteral("Rua das Flores");
    n.Tomador.Endereco.Numero = QStringLiteral("100");
    n.Tomador.Endereco.Bairro = QStringLiteral("Centro");
    n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    n.Tomador.Endereco.UF = QStringLiteral("SP");
    n.Tomador.Endereco.CEP = QStringLiteral("01001000");
}

// A new note of the component, filled as above by the settings' CNPJ.
inline vx::nfse::TNFSe &NovaNotaABRASFv2(vx::nfse::TVIVoNFSeX &nfse, const QString &numero, const QString &discriminacao)
{
    vx::nfse::TNFSe &n = nfse.NotasFiscais().New().NFSe();
    PreencherNotaABRASFv2(n, numero, nfse.Configuracoes().Geral().Emitente.CNPJ, discriminacao);
    return n;
}

} // namespace vx::test::nfse
