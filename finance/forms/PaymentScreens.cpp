/*
 * Registers the screens of the cash book, payables, receivables and payment settings with the
 * menu's registry, each under its class name. One call to registrarTelasDoCaixaEPagamentos hands
 * over a factory for each form, and the registry can then build a form from the name alone. No
 * form is created here, so the session and the user come in later, through the context that the
 * factory receives.
 */
#include "finance/forms/PaymentScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/BaixaEmLoteDeTitulos.h"
#include "finance/forms/ConsultaDeBaixas.h"
#include "finance/forms/LancamentoDeTitulo.h"
#include "finance/forms/TF_CadCondPgto.h"
#include "finance/forms/TF_CadHistPad.h"
#include "finance/forms/TF_ConsRazaoCta.h"
#include "finance/forms/TF_ConsRelPagar.h"
#include "finance/forms/TF_ConsRelRecPag.h"
#include "finance/forms/TF_DepCheques.h"
#include "finance/forms/TF_ImpBxDupCx.h"
#include "finance/forms/TF_NovoCaixa.h"
#include "finance/forms/TF_RelBco.h"
#include "finance/forms/TF_ResumoFluxoCx.h"
#include "finance/forms/TF_Unificacoes.h"
#include "finance/forms/Tf_CadTpgto.h"
#include "finance/forms/Tf_ConsRelFluxoCx.h"
#include "finance/forms/Tf_transferirCarteira.h"

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// Tela must have a constructor taking the menu context and an owner widget; a form without one
// fails to compile here, not when it is opened.
template <typename Tela>
void registrar(shell::RegistroDeTelas &registry, const QString &classe)
{
    // The factory captures nothing, so it stays valid after this call returns, and each call
    // builds a new form owned by `dono`.
    registry.registrar(classe, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * { return new Tela(c, dono); });
}

} // namespace

void registrarTelasDoCaixaEPagamentos(shell::RegistroDeTelas &registry)
{
    registrar<TF_BaixaRec>(registry, u"TF_BaixaRec"_s);
    registrar<TF_BaixaPagar>(registry, u"TF_BaixaPagar"_s);
    registrar<Tf_CadTpgto>(registry, u"Tf_CadTpgto"_s);
    registrar<TF_CadCondPgto>(registry, u"TF_CadCondPgto"_s);
    registrar<TF_CadHistPad>(registry, u"TF_CadHistPad"_s);
    registrar<TF_NovoCaixa>(registry, u"TF_NovoCaixa"_s);
    registrar<TF_ResumoFluxoCx>(registry, u"TF_ResumoFluxoCx"_s);
    registrar<Tf_transferirCarteira>(registry, u"Tf_transferirCarteira"_s);
    registrar<TF_ImpBxDupCx>(registry, u"TF_ImpBxDupCx"_s);
    registrar<TF_DepCheques>(registry, u"TF_DepCheques"_s);
    registrar<Tf_ConsRelFluxoCx>(registry, u"Tf_ConsRelFluxoCx"_s);
    // Both names build the same entry class, LancamentoDeTitulo, and differ in the row of data
    // each one starts with. The capitals differ as well ("Tf_" and "TF_"), and the string has to
    // keep them as in the class.
    registrar<Tf_IncPagar>(registry, u"Tf_IncPagar"_s);
    registrar<TF_IncReceber>(registry, u"TF_IncReceber"_s);
    registrar<TF_BaixaLotePag>(registry, u"TF_BaixaLotePag"_s);
    registrar<TF_ConsRelPagar>(registry, u"TF_ConsRelPagar"_s);
    registrar<Tf_ConsRelPagas>(registry, u"Tf_ConsRelPagas"_s);
    registrar<Tf_ConsRelCtaRecebidas>(registry, u"Tf_ConsRelCtaRecebidas"_s);
    registrar<TF_ConsRazaoCta>(registry, u"TF_ConsRazaoCta"_s);
    registrar<TF_ConsRelRecPag>(registry, u"TF_ConsRelRecPag"_s);
    registrar<TF_RelBco>(registry, u"TF_RelBco"_s);
    registrar<TFrmRelPlanoContas>(registry, u"TFrmRelPlanoContas"_s);
    registrar<TF_UnifContas>(registry, u"TF_UnifContas"_s);
    registrar<TF_UnifPgto>(registry, u"TF_UnifPgto"_s);
    registrar<Tf_uniFpg>(registry, u"Tf_uniFpg"_s);
}

} // namespace vx::finance::forms
