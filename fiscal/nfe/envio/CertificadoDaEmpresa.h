#pragma once

namespace vx {
class TT_EMP;
}

namespace vx::nfe {

class TConfiguracoesNFe;

// The company's A1 certificate (its file and password in the company
// register, else its serial number) into a fiscal component's settings:
// every exchange with the authority — sending, events, status — signs with
// the same certificate. A company without a file keeps what the settings
// already hold.
void AplicarCertificadoDaEmpresa(const TT_EMP &empresa, TConfiguracoesNFe &configuracoes);

} // namespace vx::nfe
