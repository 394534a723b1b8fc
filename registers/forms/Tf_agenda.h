#pragma once

#include "core/report/ReportForward.h"
#include "core/util/QtForward.h"
#include "registers/customers/AgendaDeTelefones.h"

#include <QDialog>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Dados do Contato": one phone-book entry typed or changed.
class TF_IncAgenda final : public QDialog
{
    Q_OBJECT
public:
    TF_IncAgenda(shell::IContextoDoMenu &contexto, const EntradaDaAgenda &entrada, QWidget *dono = nullptr);
    void SalvarClick();
    const EntradaDaAgenda &entrada() const { return m_entrada; }

    QLineEdit *edNome = nullptr, *edFone = nullptr, *edFone2 = nullptr, *edFone3 = nullptr, *edEmail = nullptr;
    QLineEdit *edObs[4] = {};
    QCheckBox *chkPrivado = nullptr;
    QPushButton *btSalvar = nullptr, *btCancela = nullptr;

private:
    shell::IContextoDoMenu &m_contexto;
    EntradaDaAgenda m_entrada;
};

// ".:: Agenda Vendrix": the company's phone book.
class Tf_agenda final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_agenda(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_agenda() override;

    // Callers that search first set Tag 1 so that the shown list keeps the result.
    int Tag = 0;
    QString NewString;
    bool ClickedOK = false;

    void NovoContato1Click();
    void EditarContato1Click();
    void Excluir1Click();
    void Localizar1Click();
    void Pesquisar(const QString &texto);
    void BitBtn1Click();

    const QList<EntradaDaAgenda> &Entradas() const { return m_entradas; }

    // Where "Imprimir" sends the page list: straight to the system's default
    // printer, without a preview (raises vx::Error when there is none).
    std::function<void(const report::Document &)> ImprimirNaImpressora;

    QTableWidget *DBGrid1 = nullptr;
    QCheckBox *chkMatricial = nullptr;
    // The grid's menu: "Novo", "Editar", "Excluir", "Localizar", with the
    // grid's keys for each (Ins, Enter, Del, F2) beside their names.
    QMenu *PopupMenu1 = nullptr;
    QPushButton *btNovo = nullptr, *btEditar = nullptr, *btExcluir = nullptr, *btPesquisar = nullptr, *BitBtn1 = nullptr,
                *SpeedButton5 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrar();
    AgendaDeTelefones agenda();
    shell::IContextoDoMenu &m_contexto;
    QList<EntradaDaAgenda> m_entradas;
};

} // namespace vx::registers
