#pragma once

#include "finance/pix/PixPSP.h"

namespace vx::pix {

// The GerenciaNet provider: its hosts are settings (PixSettings), every
// request carries "x-partner-token" (empty too), and the token comes by
// OAuth2 client credentials with basic authentication.
class TVIVoPSPGerenciaNet : public TVIVoPSPCertificate
{
public:
    using TVIVoPSPCertificate::TVIVoPSPCertificate;
    QString NomeDaClasse() const override { return QStringLiteral("TVIVoPSPGerenciaNet"); }

    QString PartinerToken;

protected:
    QString ObterURLAmbiente(TVIVoPixCDAmbiente ambiente) const override;
    void ConfigurarHeaders(const QByteArray &metodo, const QString &endPoint) override;
    void Autenticar() override;

private:
    // Production only for ambProducao; the sandbox for every other environment.
    static QString Servidor(TVIVoPixCDAmbiente ambiente);
};

} // namespace vx::pix
