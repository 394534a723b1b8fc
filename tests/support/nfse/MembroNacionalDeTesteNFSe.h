#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::test {

// A member of the national family made of rows: its definition (namespace,
// signed elements, the 1.01 schemas, the REST resources and JSON members) is
// data; the class writes the DPS of one service and the event request, and
// reads the API's JSON replies.
class MembroNacionalDeTesteNFSe : public vx::nfse::TVIVoNFSeXProvider
{
public:
    static QString DefinicaoPadrao();
    // Code 9990002, system PadraoNacional 1.01, the endpoint `url` for every
    // service.
    static QString CidadeDeTeste(const QString &url);
    // As MembroDeTesteNFSe::PrepararNaCidadeDeTeste, for this member's city.
    static void PrepararNaCidadeDeTeste(vx::nfse::TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                        const QString &url);

    MembroNacionalDeTesteNFSe(vx::nfse::TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                              const vx::IniFile &definicao);

    // The service the next DPS carries.
    QString Serie = QStringLiteral("1"), Numero = QStringLiteral("1"), Valor = QStringLiteral("100.00"),
            Descricao = QStringLiteral("Análise e desenvolvimento de sistemas");
    // The document the last reply carried, inflated.
    QString DocumentoRecebido;

protected:
    void PrepararEmitir(vx::nfse::TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(vx::nfse::TNFSeEmiteResponse &r) override;
    void PrepararEnviarEvento(vx::nfse::TNFSeEnviarEventoResponse &r) override;
    void TratarRetornoEnviarEvento(vx::nfse::TNFSeEnviarEventoResponse &r) override;

private:
    // The reply's errors and alerts into the response; the document it
    // carries into DocumentoRecebido.
    void LerRetorno(vx::nfse::TNFSeWebserviceResponse &r);
};

} // namespace vx::test
