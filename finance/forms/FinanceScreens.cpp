/*
 * Ties the class name of each finance screen to a small function that builds it, so that the menu
 * and other screens can open a form by name without including its header. The registry receives
 * the functions once, at set-up; a form is built only when its function is called, with the menu
 * context and the owner widget of that moment. The remaining screens of the area are added by a
 * second registration function called at the end with the same registry.
 */
#include "finance/forms/FinanceScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "finance/forms/PaymentScreens.h"
#include "finance/forms/BaixaEmLoteDeTitulos.h"
#include "finance/forms/TF_CadContas.h"
#include "finance/forms/TF_FichaFinanc.h"
#include "finance/forms/TF_Cheques.h"
#include "finance/forms/TF_ChequesTroca.h"
#include "finance/forms/TF_PrevFpgto.h"
#include "finance/forms/TF_VenctosNF.h"
#include "finance/forms/TFormFaturarCartoes.h"
#include "finance/forms/Tf_confTitulos.h"
#include "finance/forms/Tf_ConsResMapaVendas.h"
#include "finance/forms/Tf_ConsFatCaixa.h"
#include "finance/forms/TF_MntLanCaixa.h"
#include "finance/forms/TF_ConsCaixa.h"
#include "finance/forms/TF_ConsRecCaixa.h"
#include "finance/forms/TFrmOpcRelCond_TipoPgto.h"
#include "finance/forms/TF_RelConsVendPagto.h"
#include "finance/forms/Tfrmanalisefinanceiro.h"
#include "finance/forms/TF_ImpConRecExcel.h"
#include "finance/forms/Tf_ConsFatPgto.h"
#include "finance/forms/Tf_CancelCtRec.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"
#include "finance/forms/Tf_analisefinanc.h"
#include "finance/forms/Tf_DevCheques.h"
#include "finance/forms/Tf_IncCheq.h"
#include "finance/forms/Tf_Recibo.h"
#include "finance/forms/Tf_ConsResuCobranca.h"
#include "finance/forms/Tf_alterarJurosPorTitulo.h"

using namespace Qt::StringLiterals;

namespace vx::finance {

void setupFinanceScreens(shell::RegistroDeTelas &registry)
{
    // The pattern of the entries below: a lambda that captures nothing, so it depends on no object
    // alive at set-up, and takes what it needs as arguments. The owner is passed on as the form's
    // parent, which by Qt's rule deletes the form with it. The return type is written out because
    // the lambda would otherwise return the form's own class instead of the QWidget pointer the
    // entries share. A new screen needs both its header above and its entry here.
    registry.registrar(u"TF_BaixaLoteRec"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_BaixaLoteRec(c, dono);
    });
    registry.registrar(u"TF_VenctosNF"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_VenctosNF(c, dono);
    });
    registry.registrar(u"Tf_Recibo"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_Recibo(c, dono);
    });
    registry.registrar(u"Tf_CancelCtRec"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_CancelCtRec(c, dono);
    });
    registry.registrar(u"TF_Cheques"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_Cheques(c, dono);
    });
    registry.registrar(u"TF_ChequesTroca"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_ChequesTroca(c, dono);
    });
    registry.registrar(u"Tf_DevCheques"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_DevCheques(c, dono);
    });
    registry.registrar(u"TF_PrevFpgto"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_PrevFpgto(c, dono);
    });
    registry.registrar(u"Tf_alterarJurosPorTitulo"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_alterarJurosPorTitulo(c, dono);
    });
    registry.registrar(u"Tf_alterarCustasPorTitulo"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_alterarCustasPorTitulo(c, dono);
    });
    registry.registrar(u"Tf_ConsResuCobranca"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_ConsResuCobranca(c, dono);
    });
    registry.registrar(u"Tf_ConsRelCtaRec"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_ConsRelCtaRec(c, dono);
    });
    // Opened by this very name from the title entry form, whose account button asks for
    // "TF_CadContas"; a change of the key has to be made there too. The names mix "TF_", "Tf_" and
    // other beginnings, so copy them exactly as the class is spelled.
    registry.registrar(u"TF_CadContas"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_CadContas(c, dono);
    });
    registry.registrar(u"Tf_analisefinanc"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_analisefinanc(c, dono);
    });
    registry.registrar(u"TF_FichaFinanc"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_FichaFinanc(c, dono);
    });
    // The one entry that gives its form more than the context and the owner: the cheque entry
    // takes a mode and a further argument, and opened by name it gets the mode Livre and an empty
    // value. Code that wants another mode has to construct the form itself.
    registry.registrar(u"Tf_IncCheq"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_IncCheq(c, EntradaDeCheques::Modo::Livre, {}, dono);
    });
    registry.registrar(u"TFormFaturarCartoes"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TFormFaturarCartoes(c, dono);
    });
    registry.registrar(u"Tf_confTitulos"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_confTitulos(c, dono);
    });
    registry.registrar(u"Tf_ConsResMapaVendas"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_ConsResMapaVendas(c, dono);
    });
    registry.registrar(u"Tf_ConsFatCaixa"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_ConsFatCaixa(c, dono);
    });
    registry.registrar(u"TF_MntLanCaixa"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_MntLanCaixa(c, dono);
    });
    registry.registrar(u"TF_ConsCaixa"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_ConsCaixa(c, dono);
    });
    registry.registrar(u"TF_ConsRecCaixa"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_ConsRecCaixa(c, dono);
    });
    registry.registrar(u"Tf_ConsFatPgto"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tf_ConsFatPgto(c, dono);
    });
    registry.registrar(u"TFrmOpcRelCond_TipoPgto"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TFrmOpcRelCond_TipoPgto(c, dono);
    });
    registry.registrar(u"TF_RelConsVendPagto"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_RelConsVendPagto(c, dono);
    });
    registry.registrar(u"Tfrmanalisefinanceiro"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::Tfrmanalisefinanceiro(c, dono);
    });
    registry.registrar(u"TF_ImpConRecExcel"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new forms::TF_ImpConRecExcel(c, dono);
    });
    // Same registry, further names: a screen not found in the entries above may be registered
    // there, so look in both before adding one.
    forms::registrarTelasDoCaixaEPagamentos(registry);
}

} // namespace vx::finance
