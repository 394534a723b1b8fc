#include "sales/forms/AberturasDoPedido.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "sales/forms/ComandasDaAgenda.h"
#include "sales/forms/TForm_Vendas.h"

#include <QDialog>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

const QString &MensagemDoLimite()
{
    static const QString texto = u"Só é Permitido abrir 3 telas de Vendas ao mesmo Tempo!"_s;
    return texto;
}

// The order screens open now, by number less one. A count alone would hand
// a closed screen's successor the number (and the work files) of a screen
// still open: 1 and 2 open, 1 closes, the next is 2.
class TelasDePedido
{
public:
    // The main menu and the follow-up agenda open at most three at a time;
    // the equipment register opens one whatever the count.
    static constexpr int LimiteDoMenu = 3;

    bool cheio() const { return abertas() >= LimiteDoMenu; }

    // A new numbered order screen, a window of its own, not shown yet; null
    // when none can be opened (the reason shown).
    QWidget *nova(shell::IContextoDoMenu &contexto, QWidget *dono, bool limitada)
    {
        if (limitada && cheio()) {
            MensagemOK(MensagemDoLimite());
            return nullptr;
        }
        QWidget *tela = contexto.Telas().criar(u"TForm_Vendas"_s, contexto, dono);
        if (!tela) {
            MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Emissão de Pedidos"_s));
            return nullptr;
        }
        const qsizetype n = livre();
        if (n == m_telas.size())
            m_telas.append(nullptr);
        m_telas[n] = tela;
        tela->setProperty("tela", int(n) + 1);
        tela->setAttribute(Qt::WA_DeleteOnClose);
        tela->setWindowFlag(Qt::Window);
        return tela;
    }

private:
    int abertas() const
    {
        int n = 0;
        for (const QPointer<QWidget> &t : m_telas)
            n += t ? 1 : 0;
        return n;
    }
    // The lowest number no open screen holds.
    qsizetype livre() const
    {
        qsizetype n = 0;
        while (n < m_telas.size() && m_telas.at(n))
            ++n;
        return n;
    }

    QList<QPointer<QWidget>> m_telas;
};

// An order window, once shown, moves over the main window's working area, under its menu
// and tool bars, which stay in reach; it reaches no further than the
// screen's free area from there.
void posicionarAbaixoDoMenu(QWidget *tela, QWidget *dono)
{
    auto *principal = dono ? qobject_cast<QMainWindow *>(dono->window()) : nullptr;
    if (!principal || !principal->centralWidget())
        return;
    QWidget *area = principal->centralWidget();
    const QPoint topo = area->mapToGlobal(QPoint(0, 0));
    QScreen *monitor = principal->screen();
    const QRect livre = monitor ? monitor->availableGeometry() : QRect(topo, area->size());
    const QRect destino = QRect(topo, livre.bottomRight()).intersected(livre);
    if (destino.isEmpty())
        return;
    // Shown already, so that the window manager's frame is known and counted.
    const QSize moldura = tela->frameGeometry().size() - tela->size();
    const QSize desejado = tela->sizeHint().isValid() ? tela->sizeHint() : tela->size();
    tela->resize(desejado.boundedTo(destino.size() - moldura));
    tela->move(destino.topLeft());
}

bool abrirPedidoOtico(shell::IContextoDoMenu &contexto, QWidget *dono)
{
    QWidget *otica = contexto.Telas().criar(u"TF_VendasOtica"_s, contexto, dono);
    if (!otica) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Pré-venda Nova"_s));
        return false;
    }
    otica->setAttribute(Qt::WA_DeleteOnClose);
    otica->setWindowFlag(Qt::Window);
    otica->setWindowModality(Qt::ApplicationModal);
    // A window of its own, the order screen takes the whole screen, as it
    // takes the whole page of the main window.
    otica->setWindowState(otica->windowState() | Qt::WindowMaximized);
    if (auto *d = qobject_cast<QDialog *>(otica))
        d->exec();
    else
        otica->show();
    return true;
}

} // namespace

void registrarAberturasDoPedido(shell::RegistroDeTelas &registry)
{
    auto telas = std::make_shared<TelasDePedido>();
    registry.registrarAbertura(
        u"TForm_Vendas"_s, [telas](shell::IContextoDoMenu &contexto, QWidget *dono, const QVariantMap &a) {
            const bool daAgenda = a.contains(u"autocod"_s);
            const bool doEquipamento = a.contains(u"serial"_s);
            // The agenda's order, optical or not, waits like the menu's
            // while three order screens are open.
            if (daAgenda && telas->cheio()) {
                MensagemOK(MensagemDoLimite());
                return false;
            }
            if (daAgenda && contexto.Sessao().TipoEmp == 2)
                return abrirPedidoOtico(contexto, dono);
            QWidget *tela = telas->nova(contexto, dono, !doEquipamento);
            if (!tela)
                return false;
            if (auto *vendas = qobject_cast<TForm_Vendas *>(tela)) {
                if (daAgenda)
                    vendas->PedidoDaAgenda(a.value(u"autocod"_s).toInt(), a.value(u"cdemp"_s).toInt(),
                                           a.value(u"cdcli"_s).toInt(), a.value(u"empcli"_s).toInt());
                else if (doEquipamento)
                    vendas->PedidoDoEquipamento(a.value(u"cdcli"_s).toInt(), a.value(u"empcli"_s).toInt(),
                                                a.value(u"serial"_s).toString());
            }
            tela->show();
            posicionarAbaixoDoMenu(tela, dono);
            return true;
        });
    registry.registrarServico<shell::IComandasDaAgenda>(
        [](shell::IContextoDoMenu &contexto) { return std::make_shared<ComandasDaAgenda>(contexto); });
}

} // namespace vx::sales
