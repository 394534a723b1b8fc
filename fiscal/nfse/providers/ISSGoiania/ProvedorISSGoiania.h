#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// ISSGoiania: a reduced ABRASF 2.00 in the city's own namespace, only the
// unitary send and the query by RPS (its row). Its own code: the send's
// signature moved inside "Rps", the reply checks, and city names read from
// "CidadesISSGoiania.txt" in the program's folder, never from the city table.
class TVIVoNFSeProviderISSGoiania200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderISSGoiania200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                   const vx::IniFile &definicao);
    static void Registrar();

    // The signed "GerarNfseEnvio" with its signature as the last child of
    // "Rps", wherever the signer put it; a request without one as it is.
    static QString AssinaturaDentroDoRps(const QString &xml);
    // Name and UF of a reply's city code (its first character dropped) in
    // the city file; an empty name, and the UF untouched, when the file or
    // the line is missing. Reads only.
    static void ObterCidadeISSGoiania(const QString &codigo, QString &nome, QString &uf,
                                      const QString &arquivo = {});

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    std::unique_ptr<TNFSeRClass> CriarLeitor(TNFSe &nfse) override;
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
    // X201 for an empty reply, X202 without "ListaNfse", X203 without a
    // "CompNfse", X999 for a "CompNfse" without its RPS; then the base.
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
};

class TNFSeW_ISSGoiania200 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    bool GerarXml() override;

protected:
    // "rps" + the RPS number's digits + its series.
    void DefinirIDRps() override;
};

class TNFSeR_ISSGoiania200 : public TNFSeR_ABRASFv2
{
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    // The layout's reading, then the provider's and the taker's city names
    // (and an empty UF) from the city file.
    bool LerXml() override;
};

} // namespace vx::nfse
