#pragma once

#include "core/shell/ConfiguracaoFiscal.h"

#include <QString>

namespace vx::app {

// The main form's side of the fiscal settings: the keys themselves are
// declared once in core/shell (shell::ConfiguracaoFiscal, reachable here by
// the same names); the copies of the terminal's settings file and the
// settings the main form's component takes are written and applied here.
namespace ConfiguracaoFiscal {

using namespace shell::ConfiguracaoFiscal;

// Reads the keys into `campos` (the issuer fields stay as the caller set
// them), then writes the copies of the terminal's settings file. A DANFE
// type, emission form or environment that is not a number raises the
// conversion error and stops the writing at that key.
void GravarConfiguracao(Campos &campos);

// The settings as the fiscal component takes them.
struct ConfiguracaoDoNFe
{
    QString numeroDeSerie;
    int tpEmis = 1;
    bool salvar = true;
    QString pathSalvar, pathSchemas, uf;
    int tpAmb = 1;
    bool visualizar = true;
    QString proxyHost, proxyPorta, proxyUser, proxySenha;
    int tpImp = 0;
    bool imprimeEmUmaLinha = true;
    bool imprimeDescAcrescItem = false;
    int DanfePor = 0;
    QString DanfeMargEsq, DanfeMargDir, ArquivoDanfe, Logodanfe;
};

// TF_Menu.LerConfiguracao: applies the fields and the terminal's DANFC-e
// settings. Every problem is shown with its message; false when the
// settings file is missing (the component keeps its earlier settings).
bool LerConfiguracao(const Campos &campos, ConfiguracaoDoNFe &nfe);

} // namespace ConfiguracaoFiscal
} // namespace vx::app
