#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/MapaDeEntregas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Mapa de Entregas": the map of the orders on their way ("Romaneios") and
// every pre-sale order ("Todos as pré-vendas"), printed and exported.
class TF_ConsMapaEnt final : public QDialog
{
    Q_OBJECT
public:
    enum Aba { Mapa, Todas };

    explicit TF_ConsMapaEnt(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_ConsMapaEnt() override;

    void BitBtn3Click(); // "Consultar" (the map)
    void BitBtn7Click(); // "OK" (every pre-sale)
    void edit1Exit();    // leaving the map's order number
    void BitBtn5Click(); // "Motivo Retorno"
    void BitBtn6Click(); // "Itens"
    void BitBtn9Click(); // "REF (F3)"
    void BitBtn1Click(); // "Imprimir"
    void BitBtn4Click(); // "Excel"

    QTabWidget *abas;
    // The map's filters.
    QLineEdit *edit1, *edRomaneio, *edReferencia, *edDe, *edAte;
    QComboBox *cbemp, *ComboBox1, *cbSep, *cbPeriodo, *cbOrdem;
    QCheckBox *CheckBox1;
    // Every pre-sale's filters.
    QLineEdit *edDeTodas, *edAteTodas, *edPedidoTodas, *cdcli;
    QComboBox *cbempTodas, *cbTipo;
    QPushButton *SpeedButton1; // "F2": the customer lookup beside the customer code
    QTableWidget *grades[2];
    QPushButton *BitBtn3, *BitBtn7, *BitBtn5, *BitBtn6, *BitBtn9, *BitBtn1, *BitBtn4, *BitBtn2;

    const relatorios::ListaDeCancelados &Resultado(int aba) const { return m_resultados[aba]; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrar(int aba);
    std::optional<QVariantMap> atual(int aba) const;
    void linhaDoMapa();

    shell::IContextoDoMenu &m_contexto;
    relatorios::ListaDeCancelados m_resultados[2];
};

} // namespace vx::sales
