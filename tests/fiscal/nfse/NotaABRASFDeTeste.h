#pragma once

// What the tests of both ABRASF layouts share: the note they write, the RPS
// their provider writes and reads back, and the fields they compare.

#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/model/NFSe.h"
#include "tests/fiscal/nfse/CidadeDoLeiauteDeTeste.h"
#include "tests/fiscal/nfse/MensagensDeTeste.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace vx::nfse::test {

// A service of 1500.00 in São Paulo from the test provider to a company
// taker; each layout's test adds the dates and fields of its own version.
inline TNFSe notaABRASFDeTeste(const QString &discriminacao)
{
    using namespace Qt::StringLiterals;
    TNFSe n;
    n.IdentificacaoRps.Numero = u"1024"_s;
    n.IdentificacaoRps.Serie = u"A1"_s;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    auto &v = n.Servico.Valores;
    v.ValorServicos = *vx::dfe::Decimal::parse(u"1500.00"_s);
    v.ValorDeducoes = *vx::dfe::Decimal::parse(u"100.00"_s);
    v.ValorPis = *vx::dfe::Decimal::parse(u"9.75"_s);
    v.ValorIss = *vx::dfe::Decimal::parse(u"70.00"_s);
    v.Aliquota = *vx::dfe::Decimal::parse(u"5"_s);
    v.DescontoIncondicionado = *vx::dfe::Decimal::parse(u"10.50"_s);
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    n.Servico.ItemListaServico = u"01.07"_s;
    n.Servico.CodigoCnae = u"6201501"_s;
    n.Servico.CodigoTributacaoMunicipio = u"0107"_s;
    n.Servico.Discriminacao = discriminacao;
    n.Servico.CodigoMunicipio = u"3550308"_s;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = u"11222333000181"_s;
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
    n.Tomador.RazaoSocial = u"Mercado Bom Preco Ltda"_s;
    n.Tomador.Endereco.Endereco = u"Rua das Flores"_s;
    n.Tomador.Endereco.Numero = u"100"_s;
    n.Tomador.Endereco.Bairro = u"Centro"_s;
    n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
    n.Tomador.Endereco.UF = u"SP"_s;
    n.Tomador.Endereco.CEP = u"01001-000"_s;
    n.Tomador.Contato.Telefone = u"(11) 3333-4444"_s;
    n.Tomador.Contato.Email = u"compras@bompreco.example"_s;
    return n;
}

// The RPS `provedor` writes for `n`; the writer's alerts, a line each, go to
// `alertas` when asked for.
inline QString rpsDoProvedor(TVIVoNFSeXProvider &provedor, const TNFSe &n, QStringList *alertas = nullptr)
{
    QString xml, lista;
    provedor.GerarXml(n, xml, lista);
    if (alertas)
        *alertas = lista.isEmpty() ? QStringList() : lista.split(QStringLiteral("\r\n"));
    return xml;
}

// The note `provedor` reads from `xml`; the kind of document it took it for
// goes to `tipo` when asked for.
inline TNFSe lidaPeloProvedor(TVIVoNFSeXProvider &provedor, const QString &xml, TtpXML *tipo = nullptr)
{
    TNFSe n;
    TtpXML t = TtpXML::txmlRPS;
    QString tratado;
    provedor.LerXML(xml, n, t, tratado);
    if (tipo)
        *tipo = t;
    return n;
}

// A field of a note read back, as text, beside what it should be.
struct CampoLido
{
    const char *nome;
    QString lido, esperado;
};

// The local names of the children of the element at `caminho` (local names
// from the root, by "/"), in order.
inline QStringList filhosDoCaminho(const QString &xml, const QString &caminho)
{
    QXmlStreamReader x(xml);
    QStringList pilha, filhos;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (pilha.join(u'/') == caminho)
                filhos << x.name().toString();
            pilha << x.name().toString();
        } else if (t == QXmlStreamReader::EndElement)
            pilha.removeLast();
    }
    return filhos;
}

} // namespace vx::nfse::test
