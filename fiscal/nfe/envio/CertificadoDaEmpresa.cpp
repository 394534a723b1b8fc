/*
 * Copies a company's certificate serial number and PFX file into the settings, each only when not
 * blank.
 */
#include "fiscal/nfe/envio/CertificadoDaEmpresa.h"

#include "core/entities/TT_EMP.h"
#include "fiscal/nfe/ConfiguracoesNFe.h"

namespace vx::nfe {

void AplicarCertificadoDaEmpresa(const TT_EMP &empresa, TConfiguracoesNFe &c)
{
    if (!empresa.CERTIFICADO().trimmed().isEmpty())
        c.Certificados().setNumeroSerie(empresa.CERTIFICADO().trimmed());
    // Returning here skips the password too, so an earlier file and password stay paired.
    if (empresa.CAMINHODOCERTIFICADO().trimmed().isEmpty())
        return;
    c.Certificados().setArquivoPFX(empresa.CAMINHODOCERTIFICADO().trimmed());
    // Not trimmed, since blanks can belong to a password.
    c.Certificados().setSenha(empresa.SENHADOCERTIFICADO());
}

} // namespace vx::nfe
