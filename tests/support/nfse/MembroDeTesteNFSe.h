#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <vector>

namespace vx::test {

// A member of the provider family made of rows only, on the ABRASF 2.04
// layout: its definition (namespace, signed elements, schemas, SOAP actions)
// is data; the class writes the two messages it offers, the RPS query and
// the cancellation, the way every ABRASF 2.04 system writes them.
class MembroDeTesteNFSe : public vx::nfse::TVIVoNFSeXProvider
{
public:
    // The definition the tests start from; a test changes its keys.
    static QString DefinicaoPadrao();
    // The synchronous batch, which the default definition leaves out so that
    // a system without it can be tried.
    static void OferecerLoteSincrono(vx::IniFile &definicao);
    // The asynchronous batch, the unit send, the situation query (ABRASF
    // 1.00, which 2.0x dropped), the batch query and the range query.
    static void OferecerAssincronoEConsultas(vx::IniFile &definicao);
    // The system the test cities run on: one of those with a layout of their
    // own, which the ABRASF member table never lists, so the layout bases
    // serve the tests' classes without any city system's row mixed in.
    static QString SistemaDeTeste() { return QStringLiteral("PriMax"); }
    static constexpr vx::nfse::TnfseProvedor ProvedorDeTeste = vx::nfse::TnfseProvedor::proPriMax;
    // The city section the member serves: code 9990001, the test system at
    // version 2.03 (an ABRASF 2.0x version), endpoints at `url`.
    static QString CidadeDeTeste(const QString &url);
    // Points a test's settings and connection at that city on `url`: the
    // member in the provider factory and in the registry, the city table,
    // the published schemas, the test A1 and authorities, and the issuer
    // the city knows.
    static void PrepararNaCidadeDeTeste(vx::nfse::TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                        const QString &url);

    // The same without the city table: the cities come from where the
    // program reads them (the built-in table and the home's override file).
    static void PrepararNoSistemaDeTeste(vx::nfse::TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl);

    // The half of it every test member shares: the published schemas, the
    // test A1 and authorities, and the issuer the city knows.
    static void PrepararEmissorDeTeste(vx::nfse::TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl);

    // The client's limit where a test proves a time-out: short, against a
    // late answer that comes only after 30 s, so the two never race. Any
    // other answer is awaited with a guard limit of 30 s.
    static constexpr int EsperaDoAtraso = 2000;

    MembroDeTesteNFSe(vx::nfse::TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                      const vx::IniFile &definicao);

    // Set by a test to make preparation fail.
    bool FalharNaPreparacao = false;
    // The RPS the next batch carries, written by the member as the ABRASF
    // 2.04 synchronous batch.
    struct RpsDeTeste
    {
        QString Numero, Serie, Valor, Discriminacao;
    };
    std::vector<RpsDeTeste> Rps;
    int Preparacoes = 0;

protected:
    // The ABRASF 2.04 RPS of a model and back; a CompNfse reads as an NFS-e.
    bool EscreverRps(const vx::nfse::TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, vx::nfse::TNFSe &nfse, vx::nfse::TtpXML &tipo, QString &tratado,
                      vx::nfse::TImpressaoDaNota &impressao) override;
    void TratarRetornoEmitir(vx::nfse::TNFSeEmiteResponse &r) override;
    void PrepararConsultaSituacao(vx::nfse::TNFSeConsultaSituacaoResponse &r) override;
    void TratarRetornoConsultaSituacao(vx::nfse::TNFSeConsultaSituacaoResponse &r) override;
    void PrepararConsultaLoteRps(vx::nfse::TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(vx::nfse::TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSe(vx::nfse::TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeporRps(vx::nfse::TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(vx::nfse::TNFSeCancelaNFSeResponse &r) override;
    void PrepararEmitir(vx::nfse::TNFSeEmiteResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(vx::nfse::TNFSeConsultaNFSeporRpsResponse &r) override;

private:
    // Set by the definition's [Geral] EscreverConsultasDoLote: the member then
    // writes the situation, batch and range queries too.
    bool m_consultasDoLote = false;
    QString prestador() const;
    // Every CompNfse of a reply attached to the note of its RPS, which is
    // then saved and confirmed.
    void anexarNotas(const QString &retorno);
};

} // namespace vx::test
