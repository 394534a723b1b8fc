/*
 * Runs a registered screen like a blocking call: it creates the widget, hands over the sale
 * through a field and dynamic properties, shows it and spins a local event loop until the widget
 * is destroyed.
 */
#include "sales/forms/NFeDaVenda.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/WidgetDialogService.h"
#include "fiscal/nfe/forms/TF_Nfs.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QWidget>

namespace vx::sales {

bool AbrirNFeDaVenda(shell::IContextoDoMenu &contexto, QWidget *janela, qint64 nrven, int empven, int modo)
{
    const QString item = QStringLiteral("EmissodeNotaFiscalEletrnicaNFe1");
    contexto.HabilitarItem(item, false);
    QWidget *tela = contexto.Telas().criar(QStringLiteral("TF_Nfs"), contexto, nullptr);
    const bool aberta = tela != nullptr;
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Emissão de Nota Fiscal Eletrônica (NF-e)")));
    } else {
        if (nrven > 0) {
            if (auto *pedido = tela->findChild<QLineEdit *>(QStringLiteral("Edit1")))
                pedido->setText(QString::number(nrven));
            tela->setProperty("Pedido", nrven);
            tela->setProperty("empven", empven);
        }
        tela->setProperty("Tag", modo);
        // The screen's rules keep their own copy of the mode, which the property above does not
        // reach.
        if (auto *nfs = dynamic_cast<nfe::TF_Nfs *>(tela))
            nfs->regras().estado.tagTela = modo;
        // Closing must delete the widget, because its destroyed signal is what ends the loop
        // below; a merely hidden screen would leave exec() waiting. After exec() returns, tela
        // points to nothing and must not be used.
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->setWindowModality(Qt::ApplicationModal);
        QEventLoop espera;
        QObject::connect(tela, &QObject::destroyed, &espera, &QEventLoop::quit);
        if (janela)
            janela->showMinimized();
        tela->show();
        espera.exec();
        if (janela)
            janela->showMaximized();
    }
    contexto.HabilitarItem(item, true);
    return aberta;
}

} // namespace vx::sales
