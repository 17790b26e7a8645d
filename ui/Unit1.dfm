object Form1: TForm1
  Left = 18
  Top = 5
  Width = 1008
  Height = 742
  HorzScrollBar.Position = 6
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  object Image1: TImage
    Left = 10
    Top = 16
    Width = 185
    Height = 177
    Picture = 'source.bmp'
    AccessibleName = 'Source picture'
    AccessibleDescription = 'The colour photograph whose red, green and blue values are counted'
  end
  object Image2: TImage
    Left = 210
    Top = 24
    Width = 270
    Height = 521
    Picture = 'plot.bmp'
    AccessibleName = 'Red histogram'
    AccessibleDescription = 'Bar chart of how many pixels have each red value from 0 to 255'
  end
  object Image3: TImage
    Left = 490
    Top = 24
    Width = 246
    Height = 521
    Picture = 'plot.bmp'
    AccessibleName = 'Green histogram'
    AccessibleDescription = 'Bar chart of how many pixels have each green value from 0 to 255'
  end
  object Image4: TImage
    Left = 754
    Top = 24
    Width = 246
    Height = 518
    Picture = 'plot.bmp'
    AccessibleName = 'Blue histogram'
    AccessibleDescription = 'Bar chart of how many pixels have each blue value from 0 to 255'
  end
  object Button1: TButton
    Left = 34
    Top = 384
    Width = 75
    Height = 25
    Caption = 'Start'
    TabOrder = 0
    OnClick = Button1Click
    AccessibleDescription = 'Counts the picture''s colours and draws the three histograms'
  end
  object Memo1: TMemo
    Left = 218
    Top = 560
    Width = 257
    Height = 105
    Color = 857083
    TabOrder = 1
    AccessibleName = 'Red notes'
    AccessibleDescription = 'Space for notes on the red histogram'
  end
  object Memo2: TMemo
    Left = 498
    Top = 560
    Width = 239
    Height = 105
    Color = clLime
    Lines.Strings = (
      '')
    TabOrder = 2
    AccessibleName = 'Green notes'
    AccessibleDescription = 'Space for notes on the green histogram'
  end
  object Memo3: TMemo
    Left = 754
    Top = 560
    Width = 223
    Height = 97
    Color = 16744448
    TabOrder = 3
    AccessibleName = 'Blue notes'
    AccessibleDescription = 'Space for notes on the blue histogram'
  end
end
