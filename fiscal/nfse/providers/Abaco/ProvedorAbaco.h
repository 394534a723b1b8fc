#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// Abaco's namespace: its 1.00 messages, the "e" of every SOAP body and the
// start of every action.
inline const QString kNameSpaceAbaco = QStringLiteral("http://www.e-nfs.com.br");

// Abaco on ABRASF 1.00 (its row: header and message escaped in
// "e:Nfsecabecmsg"/"e:Nfsedadosmsg" of the operation's ".Execute"
// element). What is its own: the batch id "L" + its number and the RPS id
// of the number's digits and the series.
class TVIVoNFSeProviderAbaco : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    QString GetIdLote(const QString &lote) const override;
};

// Abaco 1.01: the 1.00 messages without any namespace; the header still
// names Abaco's.
class TVIVoNFSeProviderAbaco101 : public TVIVoNFSeProviderAbaco
{
public:
    TVIVoNFSeProviderAbaco101(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                              const vx::IniFile &definicao);
    static void Registrar();
};

class TNFSeW_Abaco : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;

protected:
    void DefinirIDRps() override;
};

} // namespace vx::nfse
