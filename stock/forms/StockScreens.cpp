/*
 * Files one factory per product or stock screen in the shared registry, under the screen's class
 * name as text, so that a caller can open a screen without including its header. A factory is a
 * small lambda that receives the menu context and the owner widget at the moment of opening and
 * returns a newly built screen as a plain QWidget. The usual one passes both on to the
 * constructor. Three screens need only the owner, and two take an extra argument that the factory
 * fixes or works out from the owner. To add a screen, include its header and register its name
 * here.
 */
#include "stock/forms/StockScreens.h"

#include "core/shell/RegistroDeTelas.h"
#include "stock/forms/TF_CadClasFisc.h"
#include "stock/forms/TF_FiltroLupa.h"
#include "stock/forms/TF_ImpXmlNFEnt.h"
#include "stock/forms/TF_NotasFiscaisEntrada.h"
#include "stock/forms/TF_RecMat.h"
#include "stock/forms/TForm_FormaPreco.h"
#include "stock/forms/TF_UnifFor.h"
#include "stock/forms/Tf_CadPro.h"
#include "stock/forms/Tf_ConsNfC.h"
#include "stock/forms/TF_EstMinSug.h"
#include "stock/forms/TF_ReqVendas.h"
#include "stock/forms/Tf_NotaForm.h"
#include "stock/forms/Tf_cadpromo.h"
#include "stock/forms/TF_ConsGiroItens.h"
#include "stock/forms/TF_EstPorGrupo.h"
#include "stock/forms/TF_PedComp.h"
#include "stock/forms/TF_ReqItVE.h"
#include "stock/forms/TF_ConsRelInv.h"
#include "stock/forms/TF_ConsTabPreco.h"
#include "stock/forms/Tf_ConsMovEst.h"
#include "stock/forms/Tf_reposicao.h"
#include "stock/forms/Tf_reqitem.h"
#include "stock/forms/Tf_CadReq.h"
#include "stock/forms/TF_ReservaProd.h"
#include "stock/forms/TF_ConfPedCompra.h"
#include "stock/forms/Tf_ConsPedCmp.h"
#include "stock/forms/Tf_lotes.h"
#include "stock/forms/TF_ConfEmailLotes.h"
#include "stock/forms/TF_AssocIt.h"
#include "stock/forms/TF_unifProd.h"
#include "stock/forms/Tf_Cadfam.h"
#include "stock/forms/CadastrosDoEstoque.h"
#include "stock/forms/TelasDasOFs.h"
#include "stock/forms/Tf_AltPrecos.h"
#include "stock/forms/TF_ConsInventariado.h"
#include "stock/forms/TFrmInvent.h"
#include "stock/forms/Tf_AjustePrecoEst.h"
#include "stock/forms/Tf_UnifGruEst.h"
#include "stock/forms/Tf_ContProd.h"
#include "stock/forms/TF_NfsTransf.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/Tf_Invent.h"
#include "stock/forms/Tf_MovEst.h"
#include "stock/forms/Tf_TransfLojas.h"
#include "stock/forms/Tf_baixaprod.h"
#include "stock/forms/Tf_intitemfor.h"
#include "stock/forms/VisualizadoresDoProduto.h"

namespace vx::stock {

// The lambdas capture nothing, neither the registry nor any local, so they stay valid after this
// function returns. The context and the owner reach them as arguments at each opening.
void setupStockScreens(shell::RegistroDeTelas &registry)
{
    // The text must match the name an opener asks for letter by letter. The compiler does not link
    // it to the class built below, so renaming the class leaves the old text in place. The written
    // return type gives every lambda the same signature, whichever class it builds. This screen is
    // only constructed here; it blanks its fields later, when it is first shown.
    registry.registrar(QStringLiteral("TF_CadClasFisc"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_CadClasFisc(c, dono);
    });
    registry.registrar(QStringLiteral("TF_RecMat"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_RecMat(c, dono);
    });
    // Also created hidden by the fiscal manifest screen to import what it downloads.
    registry.registrar(QStringLiteral("TF_ImpXmlNFEnt"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ImpXmlNFEnt(c, dono);
    });
    // The lambda's `new` and the conversion to QWidget need the complete class, so a forward
    // declaration would not do in place of the header.
    registry.registrar(QStringLiteral("TF_NotasFiscaisEntrada"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_NotasFiscaisEntrada(c, dono);
    });
    registry.registrar(QStringLiteral("TF_UnifFor"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_UnifFor(c, dono);
    });
    // The prefixes vary in case: this name starts with "Tf_" and the one before it with "TF_".
    // Copy the spelling of the class instead of evening it out.
    registry.registrar(QStringLiteral("Tf_intitemfor"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_intitemfor(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_CadPro"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_CadPro(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_cadpromo"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadpromo(c, dono);
    });
    registry.registrar(QStringLiteral("TForm_FormaPreco"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TForm_FormaPreco(c, dono);
    });
    // The constructor takes only the owner. The context parameter is left unnamed, which keeps the
    // common factory signature without an unused-parameter warning.
    registry.registrar(QStringLiteral("TF_InfDetProd"), [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new TF_InfDetProd(dono);
    });
    // Built from the owner alone, like the one above, and its class too has no header of its own
    // name among the includes; it comes from one that declares several.
    registry.registrar(QStringLiteral("TF_FormulaDoItem"), [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new TF_FormulaDoItem(dono);
    });
    // The last of the three factories that ignore the context. Should this screen come to need it,
    // name the parameter and pass it on as the other entries do.
    registry.registrar(QStringLiteral("TImageView"), [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new TImageView(dono);
    });
    registry.registrar(QStringLiteral("Tf_MovEst"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_MovEst(c, dono);
    });
    // Opened by screens of several areas with the properties "cditem",
    // "empitem" and "Tag".
    registry.registrar(QStringLiteral("TF_PropItens"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // A factory has room for the context and the owner only, so the properties named above are
        // not constructor arguments.
        return new TF_PropItens(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_TransfLojas"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_TransfLojas(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_baixaprod"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_baixaprod(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_ConsNfC"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ConsNfC(c, dono);
    });
    // A window of its own at each opening.
    registry.registrar(QStringLiteral("TF_PedComp"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_PedComp(c, dono);
    });
    // The requisition between stores of an order line, opened by the order
    // screens with the item's properties (see TF_ReqVendas).
    registry.registrar(QStringLiteral("TF_ReqVendas"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ReqVendas(c, dono);
    });
    // The stock position hands its marked rows to the screen that opened it:
    // a store transfer takes them as tag 2, any other destination as tag 0.
    registry.registrar(QStringLiteral("TF_EstMinSug"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // Both casts look at the real class of the owner at run time and give null when it does
        // not fit or when there is no owner. Opened from a Tf_TransfLojas, the tag is 2; opened
        // from another screen that implements IDestinoDaPosicao, it is 0 with that screen as
        // destination; opened from a plain window, the destination is null and the tag 0. The
        // owner is still passed last, as the parent, whatever the casts gave.
        return new TF_EstMinSug(c, dynamic_cast<IDestinoDaPosicao *>(dono),
                                dynamic_cast<Tf_TransfLojas *>(dono) ? 2 : 0, dono);
    });
    // The entered-notes picker of price formation (its property "formacao")
    // and the items of a note (properties "cod", "emprec", "nota", "lbtotal").
    registry.registrar(QStringLiteral("Tf_NotaForm"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_NotaForm(c, dono);
    });
    // A second screen for the same notes area, with a name and a factory of its own, so it can be
    // opened without going through the picker registered above.
    registry.registrar(QStringLiteral("Tf_ItensNFC"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ItensNFC(c, dono);
    });
    // Opened outside an order screen, its import opens a new order window.
    registry.registrar(QStringLiteral("TF_ReqItVE"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // The null stands where an order screen would be given. The owner is not examined for one,
        // unlike in the TF_EstMinSug factory, so a screen opened by name gets null whatever its
        // owner is.
        return new TF_ReqItVE(c, nullptr, dono);
    });
    registry.registrar(QStringLiteral("TF_EstPorGrupo"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_EstPorGrupo(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_ConsMovEst"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ConsMovEst(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsRelInv"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsRelInv(c, dono);
    });
    // Opened by the requisitions screen's "INCLUIR".
    registry.registrar(QStringLiteral("Tf_CadReq"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_CadReq(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_ContProd"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ContProd(c, dono);
    });
    // No include carries this class's name; look for it in a header that groups several screens
    // before adding a new include. The same holds for Tf_cadOf, TF_ConsMovOF, Tf_cadgru,
    // TF_CadSubGr, Tf_cadSitTrib and TFrmRelProd below.
    registry.registrar(QStringLiteral("TF_CadUndMed"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_CadUndMed(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsInventariado"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsInventariado(c, dono);
    });
    // A window of its own; its menu item stays disabled while it is open.
    registry.registrar(QStringLiteral("TFrmInvent"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TFrmInvent(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_AjustePrecoEst"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_AjustePrecoEst(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_AltPrecos"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_AltPrecos(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_cadOf"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadOf(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsMovOF"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsMovOF(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_cadgru"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadgru(c, dono);
    });
    registry.registrar(QStringLiteral("TF_CadSubGr"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_CadSubGr(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_cadSitTrib"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_cadSitTrib(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_Cadfam"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_Cadfam(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_UnifGruEst"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_UnifGruEst(c, dono);
    });
    registry.registrar(QStringLiteral("TF_unifProd"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_unifProd(c, dono);
    });
    // The constructor reads the company codes from the database, so the connection should be
    // usable by the time the factory runs. The screen keeps a reference to the context, which must
    // therefore outlive it. Its object name is "F_AssocIt", without the leading T, so the
    // registered name cannot be used to find the widget by object name.
    registry.registrar(QStringLiteral("TF_AssocIt"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_AssocIt(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConfEmailLotes"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConfEmailLotes(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_lotes"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_lotes(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_ConsPedCmp"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_ConsPedCmp(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConfPedCompra"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConfPedCompra(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ReservaProd"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ReservaProd(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_reqitem"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_reqitem(c, dono);
    });
    registry.registrar(QStringLiteral("Tf_reposicao"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_reposicao(c, dono);
    });
    registry.registrar(QStringLiteral("TFrmRelProd"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TFrmRelProd(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsTabPreco"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsTabPreco(c, dono);
    });
    registry.registrar(QStringLiteral("TF_ConsGiroItens"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_ConsGiroItens(c, dono);
    });
    // Opened by the outgoing invoice screen, its parent, whose items it fills.
    registry.registrar(QStringLiteral("TF_NfsTransf"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        // The owner goes through as a plain QWidget. Nothing is cast or checked here, so the class
        // of the parent is a matter for the screen itself.
        return new TF_NfsTransf(c, dono);
    });
    // Not the same screen as "TFrmInvent" above: the two names differ only in their prefix and
    // lead to two classes.
    registry.registrar(QStringLiteral("Tf_Invent"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_Invent(c, dono);
    });
    // Every name in this function appears once. Keep it so when adding an entry, since an opener
    // has nothing but the name to tell screens apart.
    registry.registrar(QStringLiteral("TF_FiltroLupa"), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_FiltroLupa(c, dono);
    });
}

} // namespace vx::stock
