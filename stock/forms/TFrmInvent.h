#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/InventarioFiscal.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class CamposDeCodigo;

// "Registro de Inventário": the inventory a company declares for a date,
// computed, reviewed, saved, completed with its branches, imported from the
// bookkeeping file and printed as the inventory book. A window of its own;
// its menu item stays disabled while it is open.
class TFrmInvent : public QWidget
{
public:
    static constexpr const char *ItemDoMenu = "InventrioFiscal1";

    explicit TFrmInvent(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TFrmInvent() override;

    const QList<inventario::LinhaDoInventario> &Linhas() const { return m_linhas; }
    const inventario::TotaisDoInventario &Totais() const { return m_totais; }

    void FormShow();           // the screen as at opening
    void BitBtn1Click();       // "OK": compute, or show the saved inventory
    void SpeedButton2Click();  // "Abrir inventário..."
    void btnovoClick();        // "Inserir"
    void btexcluirClick();     // "Excluir"
    void BitBtn5Click();       // "Salvar"
    void BitBtn7Click();       // "Somar com Depósitos"
    void BitBtn4Click();       // "Excel"
    void BitBtn2Click();       // "Imprimir": the inventory book
    void BitBtn3Click();       // "Importar do SPED": asks for the file
    void btRegistroHClick();   // "Gerar Registro H": asks where to write
    // What the two file buttons do once the file is chosen.
    void ImportarArquivo(const QString &caminho);
    void GravarRegistroH(const QString &caminho);

    QLineEdit *edtemp = nullptr, *data = nullptr, *dtimpressao = nullptr, *Mepagina = nullptr;
    QLabel *lbemp = nullptr, *lbantes = nullptr, *lbcompra = nullptr, *lbvenda = nullptr, *lbtotal = nullptr,
           *lbitens = nullptr;
    QRadioButton *rbMovEst = nullptr, *rbNotas = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *BitBtn1 = nullptr, *SpeedButton2 = nullptr, *btnovo = nullptr, *btexcluir = nullptr,
                *BitBtn5 = nullptr, *BitBtn7 = nullptr, *BitBtn4 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr,
                *btRegistroH = nullptr, *btfechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::optional<int> empresa(bool avisar);
    // The typed date; `avisar` says so when it is not one.
    std::optional<QDate> dataDoInventario(bool avisar = false) const;
    // The company and date of the inventory, each checked (and a bad one
    // told) in the order the action asks them.
    std::optional<std::pair<int, QDate>> inventarioDigitado(bool dataPrimeiro);
    // The work on a connection of its own, on a worker, with the progress window.
    void emSegundoPlano(const QString &mensagem, const std::function<void(Session &)> &trabalho);
    void mostrar(QList<inventario::LinhaDoInventario> linhas);
    // The cells of row `i` written from the list, in its colour; `novas`
    // puts new cells in place (the list filled again).
    void escreverLinha(int i, bool novas);
    // A cell typed by the user: its row of the list takes the value, and the
    // totals follow. A number it cannot read is told and undone.
    void celulaEditada(QTableWidgetItem *item);
    void totalizar();
    void reabrir();

    shell::IContextoDoMenu &m_contexto;
    CamposDeCodigo *m_campos = nullptr;
    QList<inventario::LinhaDoInventario> m_linhas;
    bool m_escrevendo = false; // the grid written by the screen, not typed
    inventario::TotaisDoInventario m_totais;
    // What the grid shows, to read it again: the inventory of a date, the
    // working set (no date), or nothing.
    std::optional<std::pair<int, std::optional<QDate>>> m_aberto;
};

} // namespace vx::stock
